#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/TemplateRef.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
class Camera;
class Canvas;
class Image;
class Object;
class RectTransform;
}  // namespace platform

namespace game {

// The fever meter of the match: a blue circle that fills with the fever progression, a red flame that
// shows how much of a fever throw's flight is left, an icon that pops when a near miss feeds the
// meter, and the fire trails that fly from the disc to the meter's label on the plain levels.
//
// Two animators carry its shown states: the panel's ("Arrive" brings it in, "Remove" takes it out)
// and the icon's ("On" while a fever throw is under way, "Gain" while the meter fills). The logic
// here sets their triggers, the fill amounts and the icon's scale, and moves the trails.
class FeverGainUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FeverGainUI";
  static void Describe(platform::FieldBuilder<FeverGainUI>& f);

  // --- The panel
  void ActivateTab();
  // Destroys the trails still flying and takes the panel out.
  void DeactivateTab();
  // ActivateTab() or DeactivateTab(), as the screen controller shows or hides the meter.
  void ActivateTab(bool show);

  // --- Fever
  // A near miss fed the meter: the icon pops at once on scoring levels; on plain levels a fire trail
  // flies from the disc to the label first and the pop comes when it arrives.
  void PopUpFever();
  // A fever throw starts: the circle is full and the icon turns "on".
  void GainToOn();
  // The fever throw's disc arrived: the icon is back to filling.
  void OnToGain();
  void PopUpAnim();
  void TrailArrived();
  void StopPopUp();
  void CleanTrails();
  void SpawnFireTrail();
  void UpdateCircle(float progress);
  void UpdateFlame(float progress);

  // The fire trails spawned and not cleaned away (some may have arrived and gone).
  const std::vector<platform::Ref<platform::Object>>& Trails() const { return trails; }

  // --- Designer data
  platform::Ref<platform::Object> feverGainTab;
  platform::Ref<platform::Animator> feverTab;
  std::string arriveKey = "Arrive";
  std::string removeKey = "Remove";
  platform::Ref<platform::Animator> feverGainAnimator;
  std::string gainToOnKey = "On";
  std::string OnToGainKey = "Gain";
  platform::Ref<platform::Image> blueCircle;
  platform::Ref<platform::Image> redFlame;
  platform::Ref<platform::Object> feverPopObject;
  float popModifier = 1.1f;
  float popTimer = 0.3f;
  platform::Ref<platform::RectTransform> feverLabel;
  platform::TemplateRef feverFireTrailPrefab;
  platform::Ref<platform::RectTransform> canvasRect;  // kept for the designers; nothing reads it
  platform::Ref<platform::Canvas> _canvas;

  // --- Run time
  glm::vec3 startPopUpScale{1.0f};
  std::vector<platform::Ref<platform::Object>> trails;
  platform::RoutineHandle popUpCoroutine;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine PopUpCoroutine();
  platform::Camera* MainCamera();
  void SetPopScale(const glm::vec3& scale);
  static void Trigger(platform::Ref<platform::Animator>& animator, const std::string& trigger);

  platform::Ref<platform::Camera> _camera;
};

}  // namespace game
