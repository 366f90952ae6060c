#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Collider;
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace platform

namespace game {

class GameData;
class Stickman;

// The disc in play. Held, it sits in a figure's hand (kinematic, collider off). Thrown, it steers
// along the copied points of the aim line once per physics step and reports exactly one outcome of
// the throw to the match controller: FrisbeeArrived (the end of the path, or on the finish throw the
// receiver's body), or GameOver (a defender's body, which then holds the disc, or an obstacle).
// Passing through a defender's near-miss volume makes him dive, and getting out again is a risky
// moment that feeds the fever meter. A hammer throw flies with its collider off: nothing stops it.
//
//   disc.AttachToStickman(holder);      // into the hand
//   disc.MoveFrisbee(29, points);       // the thrower's release: fly the points
//   disc.ThrowVictory();                // the celebration toss, under gravity
//
// Lost, the disc is loose: dynamic under gravity, reporting nothing more.
class Frisbee : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Frisbee";
  static void Describe(platform::FieldBuilder<Frisbee>& f);

  // The last part of every flight: the disc closes on the last point over this many seconds.
  static constexpr float kFinalApproachSeconds = 0.05f;

  // --- Operations
  void AttachToStickman(Stickman& stickman);
  // Flies `pointList` (the count is not needed: the list has it). A path of fewer than two points
  // is replaced by the aim line's plain curve from the disc to the receiver.
  void MoveFrisbee(int vertexCount, const std::vector<glm::vec3>& pointList);
  void AttachToOpponent(Stickman& opponentStickman);
  void ThrowVictory();
  void UpdateFever(float progress);
  void UpdateFeverProgressive();
  void UpdateGainFever(float progress);
  // The current disc skin's shape on the visible disc (`meshFilter`).
  void UpdateMesh();
  void StopMoving();
  void StartRotation();
  void StopRotation();
  void EnableNaturalPhysics();
  void SayGameOver();
  void PushOnCollision();
  void ClearTrails();

  // A value drawn uniformly between the celebration throw's two speeds.
  float VictoryThrowPowerRandom();
  // The figure this throw goes to: the hammer throw's target, or the next figure.
  Stickman* Receiver();
  // This flight has reported its outcome (a catch or a loss); cleared by the next flight.
  bool OutcomeReported() const { return outcomeReported_; }

  // --- Designer fields
  platform::Ref<platform::Object> body;
  platform::Ref<platform::Object> colliderObject;
  platform::Ref<platform::Object> trails;
  platform::Ref<platform::Object> feverTrail;
  platform::Ref<platform::Object> feverGainTrail;
  platform::Ref<platform::Object> meshFilter;
  float pushOnCollisionPower = 1.0f;
  glm::vec3 rotateVector{0.0f, 36.0f, 0.0f};
  float rotationSpeed = 20.0f;
  float victoryThrowPowerMin = 4.0f;
  float victoryThrowPowerMax = 10.0f;
  glm::vec3 upwardsVector{0.0f, 7.0f, 0.0f};

  // --- State
  glm::vec3 movementVector{0.0f};
  bool isThrowed = false;
  platform::Ref<Stickman> MyStickman;
  platform::RoutineHandle moveFrisbeeCorotuine;
  platform::RoutineHandle rotationCoroutine;
  std::vector<float> feverEmissionRatesOverDistance, feverEmissionRatesOverTime;
  std::vector<platform::Ref<platform::ParticleSystem>> feverEmissions;
  std::vector<float> feverGainEmissionRatesOverDistance, feverGainEmissionRatesOverTime;
  std::vector<platform::Ref<platform::ParticleSystem>> feverGainEmissions;

 protected:
  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  // The receiver's dive on the finish throw: whether it happened (`finalStickmanJumped`) and, for a
  // near dive, the distance over which the course bends onto his hand (`startChangingTraektoryDistance`).
  struct FinalDive {
    bool jumped = false;
    float bendDistance = 0.0f;
  };

  platform::Routine MoveFrisbeeCoroutine(std::vector<glm::vec3> points);
  void CheckFinalDive(Stickman& receiver, FinalDive& dive);
  glm::vec3 DiscPosition();
  void MoveDiscTo(glm::vec3 position);
  platform::Routine RotateOnFly();
  // The plain curve to the receiver, for a throw handed fewer than two points.
  std::vector<glm::vec3> FallbackPath();
  // Reports the catch once per flight.
  void ReportArrival();
  void InitFever();
  void InitFeverGain();
  void SetTrailsActive(bool active);
  void SetColliderEnabled(bool enabled);
  platform::Rigidbody* Body();
  platform::Collider* DiscCollider();
  bool IsPlaying();
  float SpeedModifierCoeff();
  bool outcomeReported_ = false;
};

}  // namespace game
