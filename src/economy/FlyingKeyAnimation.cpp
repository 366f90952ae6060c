/*
 * Plays the flight of a key picture across the screen as one routine: grow, wait, fly and shrink,
 * then hand over to the slot. Enabling the component resets the picture and starts the routine,
 * and StartFlying names the slot it heads for. Positions pass through screen pixels, because the
 * start, the picture and the slot may sit under canvases with different scales. The slot is read
 * anew on each frame of the flight, so StartFlying has to be called before that phase begins.
 */
#include "economy/FlyingKeyAnimation.hpp"

#include <optional>

#include "economy/AddKeyAnimationU.hpp"
#include "economy/Key.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

namespace {

// Where an element's pivot is on the screen, in pixels; none without a rectangle.
std::optional<glm::vec2> ScreenPoint(const platform::Object* object) {
  // A null object and an object without a rectangle give the same answer, so callers can pass an
  // unset reference straight in.
  const auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  // RootFrame is called for the scale it fills in, which turns the pivot from canvas units into
  // pixels.
  platform::CanvasScale scale;
  platform::RectTransform::RootFrame(*object, &scale);
  return scale.ToPixels(rect->WorldPivot());
}

}  // namespace

void FlyingKeyAnimation::Describe(platform::FieldBuilder<FlyingKeyAnimation>& f) {
  using platform::rules::AtLeast;
  f.Field("addKeyAnimationController", &FlyingKeyAnimation::addKeyAnimationController)
      .Field("startScaleModifier", &FlyingKeyAnimation::startScaleModifier)
      .Field("targetScaleModifier", &FlyingKeyAnimation::targetScaleModifier)
      .Field("beams", &FlyingKeyAnimation::beams)
      .Field("key", &FlyingKeyAnimation::key)
      .Field("startPosition", &FlyingKeyAnimation::startPosition)
      .Field("flyingKeyTransform", &FlyingKeyAnimation::flyingKeyTransform)
      .Field("beamsTransform", &FlyingKeyAnimation::beamsTransform)
      .Field("vector", &FlyingKeyAnimation::vector)
      .Field("animTimer1", &FlyingKeyAnimation::animTimer1, AtLeast(0))
      .Field("animTimer2", &FlyingKeyAnimation::animTimer2, AtLeast(0))
      .Field("animTimer3", &FlyingKeyAnimation::animTimer3, AtLeast(0))
      .Operation("ResetFlyingKey", &FlyingKeyAnimation::ResetFlyingKey)
      .Operation("Fly", &FlyingKeyAnimation::Fly);
}

void FlyingKeyAnimation::OnEnable() {
  // The reset comes first because the routine does not move the key while it grows and waits; it
  // would otherwise stay where the last flight ended.
  ResetFlyingKey();
  Fly();
}

void FlyingKeyAnimation::StartFlying(Key& nextKey) {
  // The target is kept twice: the Key to pop on arrival, and its object, whose place on the screen
  // steers the flight. Neither is a field in Describe, so both come from this call.
  currentKey = nextKey.SelfRef<Key>();
  targetKeyTransform = nextKey.GetObject().SelfRef();
}

void FlyingKeyAnimation::SetScales(glm::vec3 keyScale, glm::vec3 beamsScale) {
  if (platform::Object* flying = flyingKeyTransform.Get()) flying->GetTransform().SetLocalScale(keyScale);
  if (platform::Object* glow = beamsTransform.Get()) glow->GetTransform().SetLocalScale(beamsScale);
}

// The reverse of ScreenPoint: the pixels are converted with the scale of the flying key's own root
// canvas, not that of the canvas they were measured on.
void FlyingKeyAnimation::PlaceAt(glm::vec2 screenPoint) {
  platform::Object* flying = flyingKeyTransform.Get();
  auto* rect = flying ? flying->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return;
  platform::CanvasScale scale;
  platform::RectTransform::RootFrame(*flying, &scale);
  rect->SetWorldPivot(scale.ToUnits(screenPoint));
}

void FlyingKeyAnimation::ResetFlyingKey() {
  if (auto start = ScreenPoint(startPosition.Get())) PlaceAt(*start);
  const glm::vec3 full = vector * startScaleModifier;
  SetScales(full, full);
}

void FlyingKeyAnimation::Fly() {
  // Stopping the old routine keeps two flights from writing the same position and scale.
  StopRoutine(flyRoutine_);
  flyRoutine_ = StartRoutine(FlyRoutine());
}

platform::Routine FlyingKeyAnimation::FlyRoutine() {
  const glm::vec3 full = vector * startScaleModifier;
  const glm::vec3 small = vector * targetScaleModifier;
  float t = 0.0f;
  do {
    t += GetEngine().GetTime().DeltaTime();
    // The beams are left out here and keep the full scale ResetFlyingKey gave them; they shrink
    // with the key during the flight.
    if (platform::Object* flying = flyingKeyTransform.Get())
      flying->GetTransform().SetLocalScale(
          platform::math::Lerp(glm::vec3(0.0f), full, animTimer1 > 0.0f ? t / animTimer1 : 1.0f));
    // The condition is tested after the wait, so a zero animTimer1 still sets the full size and
    // holds it for one frame.
    co_await platform::NextFrame{};
  } while (t < animTimer1);

  co_await platform::WaitRealSeconds{animTimer2};

  t = 0.0f;
  do {
    t += GetEngine().GetTime().DeltaTime();
    // The clamp makes the last step land exactly on the slot even when the frame overshoots. With
    // the default scales and a one-second timer, t = 0.5 gives u = 0.5, the midpoint of the path
    // and a scale of 0.55.
    const float u = animTimer3 > 0.0f ? platform::math::Clamp01(t / animTimer3) : 1.0f;
    auto from = ScreenPoint(startPosition.Get());
    auto to = ScreenPoint(targetKeyTransform.Get());
    // If either end has no rectangle the key stays where it is, but it still shrinks and the
    // routine still finishes.
    if (from && to) PlaceAt(platform::math::Lerp(*from, *to, u));
    const glm::vec3 scale = platform::math::Lerp(full, small, u);
    SetScales(scale, scale);
    co_await platform::NextFrame{};
  } while (t < animTimer3);

  if (AddKeyAnimationU* controller = addKeyAnimationController.Get()) controller->DeactivateKey();
  if (Key* arrived = currentKey.Get()) arrived->ShowPop();
}

}  // namespace game
