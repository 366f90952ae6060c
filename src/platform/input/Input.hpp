#pragma once

#include <deque>
#include <glm/vec2.hpp>

namespace platform {

// The per-frame input snapshot: the primary pointer (a finger, or the mouse's main button) and the
// back key. The window or the headless driver feeds events between frames; BeginFrame turns them into
// this frame's state, which the game reads during the frame.
//
// Every press and release fed is seen by the game, even when several arrive within one frame: a frame
// shows at most one press and then at most one release, and the rest wait for the following frames in
// the order fed. So a tap fed within one frame is a down and an up on the same frame (the game aims
// and throws at once), while a release followed by a new press spans two frames. Moves apply in order
// up to the first transition that has to wait. A down while the
// pointer is already down only moves it; an up while it is not down is ignored. Each back-key press is
// seen on a frame of its own.
class Input {
 public:
  // Feeding side (window or driver), between frames. Positions are pixels, origin top-left, y down.
  void FeedPointerDown(glm::vec2 pixels);
  void FeedPointerMove(glm::vec2 pixels);
  void FeedPointerUp();
  void FeedBackKey();
  void BeginFrame();

  // Reading side (game components), during the frame.
  bool PointerDown() const { return down_; }  // went down this frame
  bool PointerHeld() const { return held_; }  // is down: true from the down frame, false on the up frame
  bool PointerUp() const { return up_; }      // went up this frame
  glm::vec2 PointerPosition() const { return position_; }
  bool BackKey() const { return back_; }  // pressed this frame

  // The screen in pixels; each side must be at least 1 (std::invalid_argument otherwise).
  void SetScreenSize(glm::ivec2 size);
  glm::ivec2 ScreenSize() const { return screenSize_; }

 private:
  enum class EventKind { Down, Move, Up };
  struct Event {
    EventKind kind;
    glm::vec2 position{0.0f};
  };

  // Applies one fed event to this frame; false when it must wait for the next frame.
  bool Apply(const Event& event);

  std::deque<Event> pending_;
  int pendingBackKeys_ = 0;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  glm::vec2 position_{0.0f};
  glm::ivec2 screenSize_{540, 960};
};

}  // namespace platform
