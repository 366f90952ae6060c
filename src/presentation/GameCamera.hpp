#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace platform {
class Transform;
}

namespace game {

// Stand-in for the camera rig and its choreography: every operation does nothing (and says so once in the
// log).
class GameCamera : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameCamera";
  void ResetCameraToStartPosition(platform::Transform&) { notice_.Say(); }
  void FollowCurrentPlayer() { notice_.Say(); }
  void AimPosition() { notice_.Say(); }
  void PreThrowFov() { notice_.Say(); }
  void OrdinarCameraProfile() { notice_.Say(); }
  void GeneralFollowFrisbee() { notice_.Say(); }
  void DelayedLookAt() { notice_.Say(); }
  void FollowFrisbeeFinishThrow() { notice_.Say(); }
  void LevelPassedCam() { notice_.Say(); }
  void StopMovingCoroutines() { notice_.Say(); }
  void FollowFrisbeeOnGameOver() { notice_.Say(); }
  // No camera profile allows the risky-moment slow motion yet.
  bool CanShowRiskySlowmotion() {
    notice_.Say();
    return false;
  }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
