#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <utility>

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
  // One event as it was fed, before it reaches a frame: what a recorder of the session writes down.
  struct Fed {
    enum class Kind { Down, Move, Up, Back };
    Kind kind;
    glm::vec2 position{0.0f};  // Down and Move only
  };
  // Hears every event fed, in order, as it is fed (one observer; an empty one stops listening).
  using FeedObserver = std::function<void(const Fed&)>;
  void SetFeedObserver(FeedObserver observer) { observer_ = std::move(observer); }

  // Feeding side (window or driver), between frames. Positions are pixels, origin top-left, y down;
  // a finger cannot leave the screen, so a position beyond its edges is taken at the nearest edge.
  void FeedPointerDown(glm::vec2 pixels);
  void FeedPointerMove(glm::vec2 pixels);
  void FeedPointerUp();
  void FeedBackKey();
  void BeginFrame();
  // Pointer events fed and not yet taken by a frame.
  size_t PendingPointerEvents() const { return pending_.size(); }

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

  glm::vec2 OnScreen(glm::vec2 pixels) const;
  void Tell(Fed::Kind kind, glm::vec2 position = {}) const {
    if (observer_) observer_(Fed{kind, position});
  }

  std::deque<Event> pending_;
  FeedObserver observer_;
  int pendingBackKeys_ = 0;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  glm::vec2 position_{0.0f};
  glm::ivec2 screenSize_{540, 960};
};

}  // namespace platform
