/*
 * Drives the fever meter's images, animators, icon pop and fire trails. Update reads the match
 * data every frame and fills either the circle or the flame, while the other calls come from
 * outside as events. A near miss leads to PopUpAnim, directly or by way of a spawned trail that
 * calls it on arrival. Every pop starts from and returns to the icon scale saved in Awake, and a
 * single routine handle keeps pops from overlapping.
 */
#include "presentation/FeverGainUI.hpp"

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/data/Template.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void FeverGainUI::Describe(platform::FieldBuilder<FeverGainUI>& f) {
  using F = FeverGainUI;
  f.Field("feverGainTab", &F::feverGainTab)
      .Field("feverTab", &F::feverTab)
      .Field("arriveKey", &F::arriveKey)
      .Field("removeKey", &F::removeKey)
      .Field("feverGainAnimator", &F::feverGainAnimator)
      .Field("gainToOnKey", &F::gainToOnKey)
      .Field("OnToGainKey", &F::OnToGainKey)
      .Field("blueCircle", &F::blueCircle)
      .Field("redFlame", &F::redFlame)
      .Field("feverPopObject", &F::feverPopObject)
      .Field("popModifier", &F::popModifier, platform::rules::Above(0.0))
      .Field("popTimer", &F::popTimer, platform::rules::Above(0.0))
      .Field("feverLabel", &F::feverLabel)
      .Field("feverFireTrailPrefab", &F::feverFireTrailPrefab)
      .Field("canvasRect", &F::canvasRect)
      .Field("_canvas", &F::_canvas)
      .Operation("ActivateTab", static_cast<void (F::*)()>(&F::ActivateTab))
      .Operation("DeactivateTab", &F::DeactivateTab)
      .Operation("PopUpFever", &F::PopUpFever)
      .Operation("GainToOn", &F::GainToOn)
      .Operation("OnToGain", &F::OnToGain)
      .Operation("PopUpAnim", &F::PopUpAnim)
      .Operation("TrailArrived", &F::TrailArrived)
      .Operation("StopPopUp", &F::StopPopUp)
      .Operation("CleanTrails", &F::CleanTrails)
      .Operation("SpawnFireTrail", &F::SpawnFireTrail);
}

void FeverGainUI::Awake() {
  // Saved before any pop changes it; StopPopUp and the pop routine both restore this value.
  if (const platform::Object* pop = feverPopObject.Get()) startPopUpScale = pop->GetTransform().LocalScale();
  MainCamera();
}

platform::Camera* FeverGainUI::MainCamera() {
  // Looked up again whenever the stored reference is empty, which covers a scene whose main camera
  // was not there yet in Awake.
  if (!_camera) {
    if (platform::Camera* main = platform::Camera::Main(GetScene()))
      _camera = main->SelfRef<platform::Camera>();
  }
  return _camera.Get();
}

void FeverGainUI::Trigger(platform::Ref<platform::Animator>& animator, const std::string& trigger) {
  if (platform::Animator* found = animator.Get()) found->SetTrigger(trigger);
}

// --- The panel -----------------------------------------------------------------------------------

void FeverGainUI::ActivateTab() {
  // Switched on before the trigger is set; DeactivateTab has no counterpart, as it only triggers
  // the removal and leaves the object active.
  if (platform::Object* tab = feverGainTab.Get()) tab->SetActive(true);
  Trigger(feverTab, arriveKey);
}

void FeverGainUI::DeactivateTab() {
  // Trails go first: a trail marked for destruction ends its flight without popping the meter that
  // is leaving.
  CleanTrails();
  Trigger(feverTab, removeKey);
}

void FeverGainUI::ActivateTab(bool show) {
  if (show) {
    ActivateTab();
  } else {
    DeactivateTab();
  }
}

void FeverGainUI::Update() {
  GameData& data = Single<GameData>();
  // Only one image is written per frame, so the other keeps its last fill until the flag changes.
  if (!data.match.IsLastThrowWasFeverThrow) {
    UpdateCircle(data.match.FeverProgression);
    return;
  }
  const float whole = data.DistanceFromCurrentStickmanToFeverNextStickman();
  // The flame shows the share of the flight still ahead: 6 units left of 24 gives 0.25. A whole
  // distance of 0 gives an empty flame instead of a division by zero.
  UpdateFlame(whole > 0.0f ? data.DistanceFromFrisbeeToFeverNextStickman() / whole : 0.0f);
}

void FeverGainUI::UpdateCircle(float progress) {
  if (platform::Image* circle = blueCircle.Get()) circle->SetFillAmount(progress);
}

void FeverGainUI::UpdateFlame(float progress) {
  if (platform::Image* flame = redFlame.Get()) flame->SetFillAmount(progress);
}

// --- Fever ---------------------------------------------------------------------------------------

void FeverGainUI::PopUpFever() {
  if (Single<GameData>().IsLevelWithScore()) {
    PopUpAnim();
  } else {
    SpawnFireTrail();
  }
}

void FeverGainUI::GainToOn() {
  StopPopUp();
  // Set by hand because Update no longer writes the circle once the match is flagged as in a fever
  // throw.
  UpdateCircle(1.0f);
  Trigger(feverGainAnimator, gainToOnKey);
}

void FeverGainUI::OnToGain() {
  Trigger(feverGainAnimator, OnToGainKey);
}

void FeverGainUI::PopUpAnim() {
  // Ends a pop under way first; two routines would otherwise write the icon's scale in the same
  // frames.
  StopPopUp();
  popUpCoroutine = StartRoutine(PopUpCoroutine());
}

void FeverGainUI::TrailArrived() {
  PopUpAnim();
}

void FeverGainUI::StopPopUp() {
  StopRoutine(popUpCoroutine);
  // A routine stopped midway leaves the icon enlarged, so the resting scale is put back here.
  SetPopScale(startPopUpScale);
}

void FeverGainUI::SetPopScale(const glm::vec3& scale) {
  if (platform::Object* pop = feverPopObject.Get()) pop->GetTransform().SetLocalScale(scale);
}

platform::Routine FeverGainUI::PopUpCoroutine() {
  float clock = 0.0f;
  while (true) {
    clock += GetEngine().GetTime().DeltaTime();
    // The icon jumps to its enlarged scale and shrinks back. With a resting scale of 1, a modifier
    // of 1.1 and a timer of 0.3, it stands at 1.05 after 0.15 seconds.
    SetPopScale(platform::math::Lerp(startPopUpScale * popModifier, startPopUpScale, clock / popTimer));
    co_await platform::NextFrame{};
    if (platform::Time::Reached(clock, popTimer)) break;
  }
  // Lands exactly on the resting scale, whatever the last frame's clock was.
  SetPopScale(startPopUpScale);
}

// --- Fire trails ---------------------------------------------------------------------------------

void FeverGainUI::SpawnFireTrail() {
  GameData& data = Single<GameData>();
  const Frisbee* disc = data.match.CurrentFrisbee.Get();
  platform::Camera* camera = MainCamera();
  const platform::Canvas* canvas = _canvas.Get();
  // All four are checked before anything is created, so a missing one means no trail and, on this
  // path, no pop.
  if (!feverFireTrailPrefab || !disc || !camera || !canvas) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(disc->GetTransform().Position());
  // The disc's position goes from world space to screen space and then to the canvas's units, in
  // which the trail's pivot is set.
  const glm::vec2 onCanvas = canvas->Scale().ToUnits(glm::vec2(screen));
  // Parented to this object so that the trail finds this meter by searching its parents.
  platform::Object& trail = GetScene().Instantiate(feverFireTrailPrefab.Prototype(), &GetObject());
  // The trail's flight takes this pivot as its starting point.
  if (auto* rect = trail.GetComponent<platform::RectTransform>()) rect->SetWorldPivot(onCanvas);
  trails.push_back(trail.SelfRef());
}

void FeverGainUI::CleanTrails() {
  for (auto& trail : trails) {
    // Trails that arrived have destroyed themselves; their references yield null here and are
    // skipped.
    if (platform::Object* flying = trail.Get()) GetScene().Destroy(*flying);
  }
  trails.clear();
}

}  // namespace game
