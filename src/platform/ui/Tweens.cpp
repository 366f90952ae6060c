/*
 * Moves UI values over time. Each tween is a shared TweenState whose closures read the start value
 * once the delay has passed, then write one eased value per step. Tweens keeps the states in two
 * lists: new ones wait in added_ until Advance moves them to running_, steps them and drops the
 * finished ones. A TweenHandle holds a weak reference, so it does not keep its tween alive and may
 * be thrown away. Ending a tween marks it finished and frees its closures, while the entry stays
 * listed until the next Advance.
 */
#include "platform/ui/Tweens.hpp"

#include <algorithm>

#include "platform/scene/Ref.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

// Applies the eased progress to the target; false once the target is gone.
using TweenApplier = std::function<bool(float eased)>;

// Goes one way, from waiting to started to finished. `begin` is used once and traded for `apply`;
// after `finished` is set, Step and Finish return at once.
struct TweenState {
  const Component* target = nullptr;
  std::function<TweenApplier()> begin;  // takes the start value; empty applier when the target is gone
  TweenApplier apply;
  float delay = 0.0f;
  float duration = 0.0f;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  std::function<void()> onStart, onComplete;
  // Measures the delay until the tween starts, then restarts from 0 and measures the motion.
  double elapsed = 0.0;
  bool started = false;
  bool finished = false;

  void Step(double seconds);
  void Finish(bool complete);

 private:
  bool Begin();
  void Release();
  // Moves the callback out of its slot before calling it, so it runs at most once and stays alive
  // even if it kills the tween and Release clears the slot.
  static void Run(std::function<void()>& call) {
    auto once = std::move(call);
    call = nullptr;
    if (once) once();
  }
};

// Returns false when the tween must not go on: its target is gone, which runs no callback, or
// onStart ended it.
bool TweenState::Begin() {
  apply = begin ? begin() : TweenApplier();
  begin = nullptr;
  if (!apply) {
    finished = true;
    Release();
    return false;
  }
  started = true;
  Run(onStart);
  return !finished;
}

void TweenState::Step(double seconds) {
  if (finished) return;
  if (!started) {
    elapsed += seconds;
    if (elapsed < delay) return;
    // Time beyond the delay counts towards the motion. With delay 0.5 and two steps of 0.3,
    // elapsed reaches 0.6 and 0.1 is carried over; with duration 0.4 the first t is then 0.25.
    seconds = elapsed - delay;
    elapsed = 0.0;
    if (!Begin()) return;
  }
  elapsed += seconds;
  // A zero duration is never divided by; it reaches the end value on the first step.
  double t = duration > 0.0f ? std::min(1.0, elapsed / duration) : 1.0;
  if (!apply(Evaluate(ease, static_cast<float>(t)))) {
    finished = true;
    Release();
    return;
  }
  if (t >= 1.0) {
    // Set before the callback, so Active() is already false inside it and a Kill from there
    // returns at once.
    finished = true;
    Run(onComplete);
    Release();
  }
}

void TweenState::Finish(bool complete) {
  if (finished) return;
  if (complete) {
    // A tween still waiting has no applier yet; Begin builds it, and runs onStart, before the jump
    // to the end.
    if (!started && !Begin()) return;
    if (finished) return;  // killed by its own start callback
    finished = true;
    // When the target is gone the applier returns false and onComplete is dropped without running.
    if (apply(1.0f)) Run(onComplete);
  }
  finished = true;
  Release();
}

// Frees whatever the closures captured right away, since the state itself may stay listed until
// the next Advance.
void TweenState::Release() {
  begin = nullptr;
  apply = nullptr;
  onStart = nullptr;
  onComplete = nullptr;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  if (auto s = state_.lock(); s && !s->started) s->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::Unscaled(bool unscaled) {
  if (auto s = state_.lock()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> call) {
  if (auto s = state_.lock(); s && !s->finished) s->onStart = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
  if (auto s = state_.lock(); s && !s->finished) s->onComplete = std::move(call);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (auto s = state_.lock()) s->Finish(complete);
}

bool TweenHandle::Active() const {
  auto s = state_.lock();
  return s && !s->finished;
}

bool TweenHandle::Started() const {
  auto s = state_.lock();
  return s && s->started;
}

namespace {

// Builds a state that reads nothing from the target yet. The start value is taken inside `begin`,
// so a delayed tween starts from whatever the target holds by then.
template <class T>
std::shared_ptr<TweenState> TargetTween(T& target, float duration,
                                        std::function<TweenApplier(const Ref<T>&)> begin) {
  auto state = std::make_shared<TweenState>();
  // Serves only as an address to compare in Tweens::Kill; the closures reach the target through
  // `ref`, which can tell that it is gone.
  state->target = &target;
  state->duration = std::max(0.0f, duration);
  Ref<T> ref = target.template SelfRef<T>();
  state->begin = [ref, begin = std::move(begin)]() -> TweenApplier {
    if (!ref) return {};
    return begin(ref);
  };
  return state;
}

// A tween of one float member of T, read and written through `value`.
template <class T, class Access>
std::shared_ptr<TweenState> FloatTween(T& target, float to, float duration, Access value, bool unit) {
  // With `unit`, each written value is clamped to [0, 1]: from 0.2 to 1.0 at eased 1.1 gives 1.08,
  // stored as 1.0.
  return TargetTween<T>(target, duration, [to, value, unit](const Ref<T>& ref) -> TweenApplier {
    float from = value(*ref);
    return [ref, from, to, value, unit](float eased) {
      T* live = ref.Get();
      if (!live) return false;
      float v = from + (to - from) * eased;
      value(*live) = unit ? std::clamp(v, 0.0f, 1.0f) : v;
      return true;
    };
  });
}

}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(std::shared_ptr<TweenState> state) {
  TweenHandle handle(state);
  added_.push_back(std::move(state));
  return handle;
}

TweenHandle Tweens::MoveAnchored(RectTransform& rect, glm::vec2 to, float duration) {
  return Add(TargetTween<RectTransform>(rect, duration, [to](const Ref<RectTransform>& ref) -> TweenApplier {
    glm::vec2 from = ref->anchoredPosition;
    return [ref, from, to](float eased) {
      RectTransform* live = ref.Get();
      if (!live) return false;
      live->anchoredPosition = from + (to - from) * eased;
      return true;
    };
  }));
}

TweenHandle Tweens::MoveAnchoredX(RectTransform& rect, float x, float duration) {
  return Add(FloatTween(
      rect, x, duration, [](RectTransform& r) -> float& { return r.anchoredPosition.x; }, false));
}

TweenHandle Tweens::MoveAnchoredY(RectTransform& rect, float y, float duration) {
  return Add(FloatTween(
      rect, y, duration, [](RectTransform& r) -> float& { return r.anchoredPosition.y; }, false));
}

TweenHandle Tweens::Fade(Image& image, float alpha, float duration) {
  return Add(FloatTween(
      image, std::clamp(alpha, 0.0f, 1.0f), duration, [](Image& i) -> float& { return i.color.a; }, true));
}

TweenHandle Tweens::Fade(Text& text, float alpha, float duration) {
  return Add(FloatTween(
      text, std::clamp(alpha, 0.0f, 1.0f), duration, [](Text& t) -> float& { return t.color.a; }, true));
}

TweenHandle Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Add(FloatTween(
      group, std::clamp(alpha, 0.0f, 1.0f), duration, [](CanvasGroup& g) -> float& { return g.alpha; },
      true));
}

// Leaves the state's target null, so Kill(target) never matches it; its handle or KillAll can
// still stop it.
TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> apply) {
  auto state = std::make_shared<TweenState>();
  state->duration = std::max(0.0f, duration);
  state->begin = [from, to, apply = std::move(apply)]() -> TweenApplier {
    return [from, to, apply](float eased) {
      if (apply) apply(from + (to - from) * eased);
      return true;
    };
  };
  return Add(std::move(state));
}

void Tweens::Advance(float scaledSeconds, float realSeconds) {
  // Appending keeps the order of creation: older tweens step before newer ones.
  running_.insert(running_.end(), added_.begin(), added_.end());
  added_.clear();
  // Callbacks may add tweens (to added_) but never touch running_ itself.
  auto stepping = running_;
  for (auto& tween : stepping) tween->Step(tween->unscaled ? realSeconds : scaledSeconds);
  // Also drops tweens that were killed since the last advance.
  std::erase_if(running_, [](const std::shared_ptr<TweenState>& t) { return t->finished; });
}

void Tweens::Kill(const Component& target, bool complete) {
  for (auto* list : {&running_, &added_}) {
    // Iterates over a copy, because a start or complete callback run by Finish may add tweens and
    // so reallocate added_.
    auto copy = *list;
    for (auto& tween : copy) {
      if (tween->target == &target) tween->Finish(complete);
    }
  }
}

void Tweens::KillAll() {
  for (auto* list : {&running_, &added_}) {
    auto copy = *list;
    for (auto& tween : copy) tween->Finish(false);
  }
}

size_t Tweens::ActiveCount() const {
  size_t count = 0;
  for (auto* list : {&running_, &added_}) {
    // Finished tweens can linger in the lists until the next Advance, so list sizes alone would
    // count too many.
    for (auto& tween : *list) count += tween->finished ? 0 : 1;
  }
  return count;
}

}  // namespace platform
