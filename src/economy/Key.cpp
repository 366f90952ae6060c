/*
 * Controls one key picture through three separate properties: the active flag of its object, its
 * alpha and its local scale. The pop routine writes the scale and the fade routine the alpha, so
 * the two can run side by side. The show and hide methods combine these pieces, and a missing
 * picture turns them into no-ops.
 */
#include "economy/Key.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void Key::Describe(platform::FieldBuilder<Key>& f) {
  using platform::rules::AtLeast;
  f.Field("key", &Key::key)
      .Field("popAnimTimer", &Key::popAnimTimer, AtLeast(0))
      .Field("popAnimScaleModifier", &Key::popAnimScaleModifier)
      .Field("transparentAnimTimer", &Key::transparentAnimTimer, AtLeast(0))
      .Field("startScale", &Key::startScale);
}

void Key::ShowPicture(bool show) {
  if (platform::Image* picture = key.Get()) picture->GetObject().SetActive(show);
}

void Key::SetScale(glm::vec3 scale) {
  if (platform::Image* picture = key.Get()) picture->GetTransform().SetLocalScale(scale);
}

void Key::StopAnimations() {
  StopRoutine(popRoutine_);
  StopRoutine(fadeRoutine_);
}

// An active picture at zero alpha counts as not shown, which is how a slot that has finished
// fading out reads as empty.
bool Key::Shown() const {
  const platform::Image* picture = key.Get();
  return picture && picture->GetObject().ActiveInHierarchy() && picture->Alpha() > 0.0f;
}

float Key::Alpha() const {
  const platform::Image* picture = key.Get();
  return picture ? picture->Alpha() : 0.0f;
}

void Key::ChangeTransparencyTo(float modifier) {
  if (platform::Image* picture = key.Get()) picture->SetAlpha(modifier);
}

// Leaves the scale and both routines as they are; ResetKey is the call that settles those too.
void Key::ShowSolid() {
  ShowPicture(true);
  ChangeTransparencyTo(1.0f);
}

void Key::ResetKey() {
  ShowSolid();
  SetScale(startScale);
  StopAnimations();
}

void Key::DeactivateKey() {
  ShowPicture(false);
  ChangeTransparencyTo(1.0f);
  SetScale(startScale);
  StopAnimations();
}

// Switches off the picture's object and nothing more: alpha, scale and running routines stay,
// unlike in DeactivateKey.
void Key::Hide() {
  ShowPicture(false);
}

void Key::ShowPop() {
  ShowSolid();
  StopRoutine(popRoutine_);
  popRoutine_ = StartRoutine(PopRoutine());
}

void Key::ShowTransparent() {
  ShowPicture(true);
  Fade(0.0f, 1.0f);
}

void Key::HideTransparent() {
  // Starting from the current alpha avoids a jump when a fade in is cut short. From 0.4 it passes
  // 0.2 halfway, and it takes the full transparentAnimTimer wherever it starts.
  Fade(Alpha(), 0.0f);
}

void Key::Fade(float from, float to) {
  StopRoutine(fadeRoutine_);
  fadeRoutine_ = StartRoutine(FadeRoutine(from, to));
}

platform::Routine Key::PopRoutine() {
  const glm::vec3 big = startScale * popAnimScaleModifier;
  float t = 0.0f;
  // With the default values the scale starts from 1.1 and is 1.05 at t = 0.15. A zero popAnimTimer
  // skips the loop and goes straight to the resting size.
  while (t < popAnimTimer) {
    t += GetEngine().GetTime().DeltaTime();
    SetScale(platform::math::Lerp(big, startScale, popAnimTimer > 0.0f ? t / popAnimTimer : 1.0f));
    co_await platform::NextFrame{};
  }
  // The last step may fall past popAnimTimer, so the resting size is set outright.
  SetScale(startScale);
}

platform::Routine Key::FadeRoutine(float from, float to) {
  float t = 0.0f;
  // Unlike the pop, this runs at least once, so a zero transparentAnimTimer still writes the final
  // alpha.
  do {
    t += GetEngine().GetTime().DeltaTime();
    ChangeTransparencyTo(
        platform::math::Lerp(from, to, transparentAnimTimer > 0.0f ? t / transparentAnimTimer : 1.0f));
    co_await platform::NextFrame{};
  } while (t < transparentAnimTimer);
}

}  // namespace game
