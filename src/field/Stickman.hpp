#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Transform;
}

namespace game {

// A stick figure of either side. Its poses, throws, catches and the defenders' movements come with
// the stick figures; until then those operations do nothing. Turning to face a point is already
// real, because the level layout turns its figures on its first frame.
class Stickman : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Stickman";
  static void Describe(platform::FieldBuilder<Stickman>& f) { f.Field("isOpponent", &Stickman::isOpponent); }

  // Turns the figure to the look rotation (world up) of the full 3D vector from it to `position`.
  void RotateTowards(glm::vec3 position);

  bool IsCelebrating() const { return isCelebrating; }
  void SetCelebrating(bool celebrating) { isCelebrating = celebrating; }

  // Team figure.
  void AimAnim() { notice_.Say(); }
  void StartThrowFrisbee(int, const std::vector<glm::vec3>&) { notice_.Say(); }
  void StartThrowFrisbeeSlow(int, const std::vector<glm::vec3>&) { notice_.Say(); }
  void CatchAnim() { notice_.Say(); }
  void SmoothRotateForward() { notice_.Say(); }
  void Loose() { notice_.Say(); }
  void UpdateOutfit() { notice_.Say(); }

  // Defender.
  void SetReadyToRun(platform::Transform*) { notice_.Say(); }
  void SideStepRight(bool, platform::Transform*, platform::Transform*) { notice_.Say(); }
  void SideStepLeft(bool, platform::Transform*, platform::Transform*) { notice_.Say(); }
  void MovingForward(bool) { notice_.Say(); }
  void StartCircular(bool, platform::Transform*) { notice_.Say(); }
  void StopRunning() { notice_.Say(); }
  void IdleAnim() { notice_.Say(); }
  void CheckVictory() { notice_.Say(); }
  void Victory() {
    isCelebrating = true;
    CheckVictory();
  }

  bool isOpponent = false;
  bool isCelebrating = false;

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
