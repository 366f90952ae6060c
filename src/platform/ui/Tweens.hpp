#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Easing.hpp"

namespace platform {

class CanvasGroup;
class Component;
class Image;
class RectTransform;
class Text;
struct TweenState;

// A running tween, seen from the code that made it. Settings chain and apply until the tween starts:
//   tweens.MoveAnchoredY(rect, 300, 0.3f).Delay(0.5f).SetEase(Ease::OutQuad).OnComplete([&] { ... });
// A handle whose tween has ended does nothing (and reads as not active).
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& Delay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // Real time instead of scaled time: it runs on while the time scale is 0.
  TweenHandle& Unscaled(bool unscaled = true);
  // Runs once, when the delay has passed and the tween takes its start value.
  TweenHandle& OnStart(std::function<void()> call);
  // Runs once, when the tween reaches its end value (not when it is killed).
  TweenHandle& OnComplete(std::function<void()> call);

  // Stops it where it is; with `complete`, jumps to the end value first and runs the start (if it had
  // not started) and complete callbacks.
  void Kill(bool complete = false);
  bool Active() const;   // neither completed nor killed
  bool Started() const;  // past its delay

 private:
  friend class Tweens;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<TweenState> state_;
};

// Tweens of UI values, advanced once a frame (by the UiSystem, or by whoever owns this). Each tween
// waits its delay, then takes the target's current value as its start value and moves it to the end
// value over its duration with its easing; a tween whose target is destroyed ends silently. A tween
// made during a frame's advance (in a callback) starts counting on the next advance, so a tween never
// runs its callbacks inside the call that made it. Tweens of one frame advance in the order made.
class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  TweenHandle MoveAnchored(RectTransform& rect, glm::vec2 to, float duration);
  TweenHandle MoveAnchoredX(RectTransform& rect, float x, float duration);
  TweenHandle MoveAnchoredY(RectTransform& rect, float y, float duration);
  // Alpha of the image's or text's colour, or of the group; kept in [0, 1].
  TweenHandle Fade(Image& image, float alpha, float duration);
  TweenHandle Fade(Text& text, float alpha, float duration);
  TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  // A number from `from` to `to` handed to `apply`; it has no target that could end it.
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> apply);

  void Advance(float scaledSeconds, float realSeconds);

  // Kills every tween of `target` (see TweenHandle::Kill).
  void Kill(const Component& target, bool complete = false);
  void KillAll();
  size_t ActiveCount() const;

 private:
  TweenHandle Add(std::shared_ptr<TweenState> state);

  std::vector<std::shared_ptr<TweenState>> running_;
  std::vector<std::shared_ptr<TweenState>> added_;  // made since the last advance began
};

}  // namespace platform
