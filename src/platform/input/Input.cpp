/*
 * Queues pointer events as they are fed and replays them into per-frame flags. Each feed call also
 * tells the observer, with the position already clamped to the screen. BeginFrame takes events
 * from the front of the queue until Apply refuses one, which then stays first for the next frame.
 * Back keys are only counted, apart from the pointer queue.
 */
#include "platform/input/Input.hpp"

#include <glm/common.hpp>
#include <stdexcept>
#include <string>

namespace platform {

glm::vec2 Input::OnScreen(glm::vec2 pixels) const {
  return glm::clamp(pixels, glm::vec2(0.0f), glm::vec2(screenSize_));
}

void Input::FeedPointerDown(glm::vec2 pixels) {
  pixels = OnScreen(pixels);
  pending_.push_back({EventKind::Down, pixels});
  Tell(Fed::Kind::Down, pixels);
}

void Input::FeedPointerMove(glm::vec2 pixels) {
  pixels = OnScreen(pixels);
  pending_.push_back({EventKind::Move, pixels});
  Tell(Fed::Kind::Move, pixels);
}

void Input::FeedPointerUp() {
  pending_.push_back({EventKind::Up, {}});
  Tell(Fed::Kind::Up);
}

void Input::FeedBackKey() {
  ++pendingBackKeys_;
  Tell(Fed::Kind::Back);
}

void Input::BeginFrame() {
  // held_ is left alone because a press can last over many frames; the other flags describe this
  // frame only.
  down_ = up_ = back_ = false;
  while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
  if (pendingBackKeys_ > 0) {
    back_ = true;
    --pendingBackKeys_;
  }
}

bool Input::Apply(const Event& event) {
  switch (event.kind) {
    case EventKind::Move:
      position_ = event.position;
      return true;
    case EventKind::Down:
      if (held_) {  // a second finger-down without an up between: only the position changes
        position_ = event.position;
        return true;
      }
      // Fed down, up, down, up between two frames, the first frame takes one pair and the next
      // frame the other.
      if (down_ || up_) return false;  // one press a frame, and never after this frame's release
      down_ = held_ = true;
      position_ = event.position;
      return true;
    case EventKind::Up:
      if (!held_) return true;  // nothing is down: a stray release changes nothing
      if (up_) return false;
      up_ = true;
      held_ = false;
      return true;
  }
  return true;
}

// Checks before it assigns, so a rejected size leaves the old one in place.
void Input::SetScreenSize(glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) {
    throw std::invalid_argument("screen size must be at least 1x1, not " + std::to_string(size.x) + "x" +
                                std::to_string(size.y));
  }
  screenSize_ = size;
}

}  // namespace platform
