#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "environment/EnvType.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Rigidbody;
}

namespace game {

// One spectator of a stand: a small physics body resting without gravity, dressed in a look chosen
// at random for the environment. Told to jump, it waits its delay (real time) and then bounces at its
// height until it is reset, when it goes back to its place in a fresh look.
//
//   { "type": "Fan", "miniHumansDefault": ["environments/fans/field_0.json", ...], ... }
class Fan : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Fan";
  static void Describe(platform::FieldBuilder<Fan>& f);

  void StartJumping();
  void ResetFan();
  // Dresses the fan for `env`: a stadium borrows the look of the environment it stands in for.
  void CalculateHumanBody(EnvType env);
  void SpawnHumanBody(const std::vector<platform::TemplateRef>& list);
  // Launches the body straight up at the chosen power.
  void Jump();

  // Same index in both: one entry is drawn per celebration.
  std::vector<float> jumpPower = {5, 10, 7, 3, 12};
  std::vector<float> jumpDelay = {0, 0.5f, 1, 0.25f, 2};
  std::vector<platform::TemplateRef> miniHumansDefault;
  std::vector<platform::TemplateRef> miniHumansSand;
  std::vector<platform::TemplateRef> miniHumansSnow;
  std::vector<platform::TemplateRef> miniHumansPark;
  glm::vec3 miniHumanStartRot{0.0f, 90.0f, 0.0f};

  platform::Ref<platform::Object> humanBody;
  int choosedIndex = 0;
  glm::vec3 startPosition{0.0f};
  platform::RoutineHandle jumpCoroutine;

  bool IsJumping() const { return jumpCoroutine.Running(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine JumpCoroutine();
  const std::vector<platform::TemplateRef>& LooksFor(EnvType env) const;

  platform::Ref<platform::Rigidbody> _rigidbody;
};

}  // namespace game
