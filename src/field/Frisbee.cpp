/*
 * Moves the disc between being held, in flight and loose, and turns its contacts into the outcome
 * of a throw. AttachToStickman parents it to a hand with physics and collider off; MoveFrisbee
 * frees it and starts two routines, one stepping along the path and one spinning it. The flight
 * ends in ReportArrival, or in SayGameOver after a contact, and both set outcomeReported_, which
 * silences later contacts until the next MoveFrisbee. Fever effects run beside this: Awake
 * captures the particle rates, and later calls scale those captured values.
 */
#include "field/Frisbee.hpp"

#include <cmath>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "environment/ColorsManager.hpp"
#include "field/FrisbeeSteering.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/data/Template.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"

namespace game {

namespace {

// Share of the way back to level the disc's tilt moves each frame of a flight.
constexpr float kTiltRecoveryPerFrame = 0.01f;
// The near-miss volume's fever burst: from this at an empty meter up to 1 at a full one.
constexpr float kGainFeverBase = 0.2f;
constexpr int kDefaultPathPoints = 29;

// A contact names a tag when the collider's object or the other side's body carries it.
bool Tagged(const platform::Collision& collision, std::string_view tag) {
  if (collision.object && collision.object->CompareTag(tag)) return true;
  return collision.rigidbody && collision.rigidbody->GetObject().CompareTag(tag);
}

// Searches upwards from the collider's object first and from the rigidbody's object second; null
// means that neither belongs to a figure.
Stickman* FigureOf(const platform::Collision& collision) {
  if (collision.object) {
    if (Stickman* figure = collision.object->GetComponentInParent<Stickman>()) return figure;
  }
  return collision.rigidbody ? collision.rigidbody->GetObject().GetComponentInParent<Stickman>() : nullptr;
}

// Degrees folded into [-180, 180), so that a tilt goes back to level the short way.
glm::vec3 SignedDegrees(glm::vec3 degrees) {
  // DeltaAngle from 0 gives the signed equivalent: 350 becomes -10, while 90 stays 90.
  for (int axis = 0; axis < 3; ++axis) degrees[axis] = platform::math::DeltaAngle(0.0f, degrees[axis]);
  return degrees;
}

// Fills three lists that share an index: entry i of each rate list belongs to emissions[i]. It
// must run before any scaling, which overwrites the rates read here. The lists are emptied first,
// so a null holder leaves nothing to scale.
template <class Rates>
void CaptureEmissions(platform::Object* holder,
                      std::vector<platform::Ref<platform::ParticleSystem>>& emissions, Rates& overDistance,
                      Rates& overTime) {
  emissions.clear();
  overDistance.clear();
  overTime.clear();
  if (!holder) return;
  for (platform::ParticleSystem* system : holder->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    emissions.push_back(system->SelfRef<platform::ParticleSystem>());
    overDistance.push_back(system->rateOverDistance);
    overTime.push_back(system->rateOverTime);
  }
}

// Scales from the captured rates rather than the current ones, so repeated calls don't compound: a
// captured rate of 40 at progress 0.6 gives 24, however often it is called. A destroyed system is
// skipped without shifting the indices.
void ScaleEmissions(const std::vector<platform::Ref<platform::ParticleSystem>>& emissions,
                    const std::vector<float>& overDistance, const std::vector<float>& overTime,
                    float progress) {
  for (size_t i = 0; i < emissions.size(); ++i) {
    platform::ParticleSystem* system = emissions[i].Get();
    if (!system) continue;
    system->rateOverDistance = platform::math::Lerp(0.0f, overDistance[i], progress);
    system->rateOverTime = platform::math::Lerp(0.0f, overTime[i], progress);
  }
}

}  // namespace

void Frisbee::Describe(platform::FieldBuilder<Frisbee>& f) {
  f.Field("body", &Frisbee::body)
      .Field("colliderObject", &Frisbee::colliderObject)
      .Field("trails", &Frisbee::trails)
      .Field("feverTrail", &Frisbee::feverTrail)
      .Field("feverGainTrail", &Frisbee::feverGainTrail)
      .Field("meshFilter", &Frisbee::meshFilter)
      .Field("movementVector", &Frisbee::movementVector)
      .Field("pushOnCollisionPower", &Frisbee::pushOnCollisionPower)
      .Field("isThrowed", &Frisbee::isThrowed)
      .Field("rotateVector", &Frisbee::rotateVector)
      .Field("rotationSpeed", &Frisbee::rotationSpeed)
      .Field("victoryThrowPowerMin", &Frisbee::victoryThrowPowerMin)
      .Field("victoryThrowPowerMax", &Frisbee::victoryThrowPowerMax)
      .Field("upwardsVector", &Frisbee::upwardsVector)
      .Operation("ThrowVictory", &Frisbee::ThrowVictory)
      .Operation("UpdateFeverProgressive", &Frisbee::UpdateFeverProgressive)
      .Operation("UpdateMesh", &Frisbee::UpdateMesh)
      .Operation("StopMoving", &Frisbee::StopMoving)
      .Operation("StartRotation", &Frisbee::StartRotation)
      .Operation("StopRotation", &Frisbee::StopRotation)
      .Operation("EnableNaturalPhysics", &Frisbee::EnableNaturalPhysics)
      .Operation("SayGameOver", &Frisbee::SayGameOver)
      .Operation("PushOnCollision", &Frisbee::PushOnCollision)
      .Operation("ClearTrails", &Frisbee::ClearTrails);
}

// --- References ----------------------------------------------------------------------------------

void Frisbee::Awake() {
  InitFever();
  InitFeverGain();
  UpdateMesh();
}

bool Frisbee::IsPlaying() {
  GameData& data = Single<GameData>();
  return data.match.isPlaying;
}

platform::Rigidbody* Frisbee::Body() {
  return GetObject().GetComponent<platform::Rigidbody>();
}

// When colliderObject is set, only that object is searched, and the result is null if it has no
// collider; the children are searched only when the reference is empty.
platform::Collider* Frisbee::DiscCollider() {
  if (platform::Object* holder = colliderObject.Get()) return holder->GetComponent<platform::Collider>();
  return GetObject().GetComponentInChildren<platform::Collider>(true);
}

void Frisbee::SetColliderEnabled(bool enabled) {
  if (platform::Collider* collider = DiscCollider()) collider->SetEnabled(enabled);
}

// Without a camera in the scene the coefficient is 1. The flight routine reads it once at its
// start, so a change during a flight doesn't alter that flight.
float Frisbee::SpeedModifierCoeff() {
  GameCamera* camera = GetScene().Instance<GameCamera>();
  return camera ? camera->SpeedModifierCoeff() : 1.0f;
}

// The hammer target needs both the last-throw flag and a ready fever throw; with either one
// missing the throw goes to the next figure.
Stickman* Frisbee::Receiver() {
  GameData& data = Single<GameData>();
  if (data.match.IsLastThrowWasFeverThrow && data.IsFeverThrowReady()) return data.FeverThrowNextStickman();
  return data.NextStickman();
}

float Frisbee::VictoryThrowPowerRandom() {
  return GetEngine().GetRandom().Range(victoryThrowPowerMin, victoryThrowPowerMax);
}

// --- Held ----------------------------------------------------------------------------------------

void Frisbee::AttachToStickman(Stickman& stickman) {
  MyStickman = stickman.SelfRef<Stickman>();
  UpdateFeverProgressive();
  if (IsPlaying()) Single<HapticManager>().HapticMedium();
  StopRotation();
  isThrowed = false;
  ClearTrails();
  SetTrailsActive(false);
  if (platform::Rigidbody* rb = Body()) {
    rb->SetKinematic(true);
    rb->SetVelocity(glm::vec3(0.0f));
  }
  // The flight routine has to end before the disc is parented, or it would keep moving the disc
  // away from the hand.
  StopMoving();
  GetObject().SetParent(&stickman.Hand().GetObject(), false);
  GetTransform().SetLocalPosition(glm::vec3(0.0f));
  GetTransform().SetLocalRotation(glm::identity<glm::quat>());
  stickman.hasFrisbeeAttached = true;
  SetColliderEnabled(false);
}

void Frisbee::AttachToOpponent(Stickman& opponentStickman) {
  // Once the point is decided nothing takes the disc any more.
  if (!IsPlaying()) return;
  Single<AudioManager>().CatchSnd();
  Single<HapticManager>().HapticHeavy();
  opponentStickman.CatchAnim();
  MyStickman = opponentStickman.SelfRef<Stickman>();
  // SayGameOver makes the disc dynamic under gravity, so attaching comes after it:
  // AttachToStickman turns the body kinematic again and holds it in the hand.
  SayGameOver();
  AttachToStickman(opponentStickman);
}

// --- Flight --------------------------------------------------------------------------------------

void Frisbee::MoveFrisbee([[maybe_unused]] int vertexCount, const std::vector<glm::vec3>& pointList) {
  UpdateFeverProgressive();
  // A disc already in flight ignores a second throw; only the fever effect above is refreshed.
  if (isThrowed) return;
  GameData& data = Single<GameData>();
  const bool feverReady = data.IsFeverThrowReady();
  const bool lastWasFever = data.match.IsLastThrowWasFeverThrow;
  isThrowed = true;
  outcomeReported_ = false;
  movementVector = glm::vec3(0.0f);
  MyStickman.Reset();
  ClearTrails();
  SetTrailsActive(true);
  platform::Rigidbody* rb = Body();
  if (rb) {
    rb->SetKinematic(false);
    rb->SetUseGravity(false);
    rb->SetVelocity(glm::vec3(0.0f));
  }
  GetObject().SetParent(nullptr, true);
  // A hammer throw keeps the hand's tilt.
  if (!lastWasFever) GetTransform().SetLocalRotation(glm::identity<glm::quat>());
  StopMoving();
  // Nothing stops a hammer throw, and it meets no near-miss volume.
  SetColliderEnabled(!feverReady);
  // StopMoving has just turned interpolation off, so this must follow it. On the finish throw it
  // stays off.
  if (rb && !(data.IsFinishThrow())) rb->interpolate = true;
  std::vector<glm::vec3> path = pointList.size() >= 2 ? pointList : FallbackPath();
  moveFrisbeeCorotuine = StartRoutine(MoveFrisbeeCoroutine(std::move(path)));
  StartRotation();
  if (feverReady) SetTrailsActive(false);
}

std::vector<glm::vec3> Frisbee::FallbackPath() {
  const glm::vec3 from = GetTransform().Position();
  Stickman* receiver = Receiver();
  GameData& data = Single<GameData>();
  // With no receiver the path is a single point: the flight routine skips its steering loop, stays
  // in place for the final approach and still reports an arrival.
  if (!receiver) return {from};
  LineManager& line = Single<LineManager>();
  const int count = line.VertexCount() >= 2 ? line.VertexCount() : kDefaultPathPoints;
  if (data.match.IsLastThrowWasFeverThrow) {
    return LineManager::ComputeHammerCurve(from, receiver->Hand().Position(), data.FeverHeightYOffset(),
                                           count);
  }
  const glm::vec3 to = line.MarkerAbove(receiver->GetTransform());
  return LineManager::ComputeCurve(from, to, 0.0f, count);
}

glm::vec3 Frisbee::DiscPosition() {
  platform::Rigidbody* rb = Body();
  return rb ? rb->Position() : GetTransform().Position();
}

void Frisbee::MoveDiscTo(glm::vec3 position) {
  if (platform::Rigidbody* rb = Body()) {
    rb->MovePosition(position);
  } else {
    GetTransform().SetPosition(position);
  }
}

// Flies in two stages: steering from point to point, one move per physics step, and then a short
// closing move onto the last point. The points come by value, so the suspended routine owns its
// path even after the caller's list is gone.
platform::Routine Frisbee::MoveFrisbeeCoroutine(std::vector<glm::vec3> points) {
  GameData& data = Single<GameData>();
  const float speed = data.tuning.frisbeeSpeed;
  const float c = SpeedModifierCoeff();
  const float tolerance = FrisbeeSteering::LocalInfelicity(data.tuning.FrisbeeMovementInfelicity, c);
  const float speedModifier = FrisbeeSteering::LocalSpeedModifier(c);
  const glm::vec3 oldPos = DiscPosition();
  FinalDive dive;
  if (points.empty()) points.push_back(oldPos);

  for (size_t i = 0; i + 1 < points.size();) {
    glm::vec3 target = points[i + 1];
    Stickman* receiver = Receiver();
    // After the dive only x is bent towards the hand; y and z still follow the path. A far dive
    // leaves bendDistance at 0.
    if (dive.jumped && receiver) {
      const glm::vec3 hand = receiver->Hand().Position();
      target.x = FrisbeeSteering::BentTargetX(points[i + 1].x, hand.x, glm::distance(DiscPosition(), hand),
                                              dive.bendDistance);
    }
    const float step = GetEngine().GetTime().FixedDeltaTime();
    MoveDiscTo(FrisbeeSteering::Step(DiscPosition(), target, speed * speedModifier * step, tolerance));
    // Measured from where the flight began, not from the last step, so it grows along the way;
    // PushOnCollision uses it as the direction and strength of the knock.
    movementVector = DiscPosition() - oldPos;
    if (receiver && !dive.jumped && data.IsFinishThrow()) CheckFinalDive(*receiver, dive);
    co_await platform::NextPhysicsStep{};
    // Checked after the physics step, so the distance is taken from where that step left the disc.
    // A point not yet within tolerance is aimed at again.
    if (glm::distance(DiscPosition(), target) <= tolerance) ++i;
  }

  const glm::vec3 last = points.back();
  float t = 0.0f;
  // Runs at least once, so a single-point path also passes through here. With a 0.02 second step
  // it takes three passes, as t reaches 0.02, 0.04 and 0.06.
  do {
    t += GetEngine().GetTime().FixedDeltaTime();
    MoveDiscTo(platform::math::Lerp(DiscPosition(), last, t / kFinalApproachSeconds));
    movementVector = DiscPosition() - oldPos;
    co_await platform::NextPhysicsStep{};
  } while (t < kFinalApproachSeconds);
  ReportArrival();
}

// Called on each steering step of the finish throw until a dive is chosen; once `jumped` is set
// the flight routine stops asking, so the figure is sent diving at most once per flight.
void Frisbee::CheckFinalDive(Stickman& receiver, FinalDive& dive) {
  GameData& data = Single<GameData>();
  const glm::vec3 figure = receiver.GetTransform().Position();
  const glm::vec3 disc = DiscPosition();
  switch (FrisbeeSteering::ChooseFinalDive(
      disc.x, figure.x, glm::distance(disc, figure), data.tuning.stickmanFinalJumpDistance,
      data.tuning.stickmanFinalJumpMinXDistance, data.tuning.stickmanFinalJumpMaxXDistance)) {
    case FrisbeeSteering::FinalDive::Far:
      receiver.DiveCatchFar();
      dive.jumped = true;
      break;
    case FrisbeeSteering::FinalDive::Near:
      receiver.DiveCatchNear();
      dive.jumped = true;
      dive.bendDistance = glm::distance(disc, receiver.Hand().Position());
      break;
    case FrisbeeSteering::FinalDive::None:
      break;
  }
}

// The flag is set before the call, so a contact or second arrival raised during FrisbeeArrived
// finds the outcome already reported.
void Frisbee::ReportArrival() {
  if (outcomeReported_) return;
  outcomeReported_ = true;
  Single<GameCore>().FrisbeeArrived();
}

void Frisbee::StopMoving() {
  moveFrisbeeCorotuine.Stop();
  if (platform::Rigidbody* rb = Body()) rb->interpolate = false;
}

// --- Spin ----------------------------------------------------------------------------------------

void Frisbee::StartRotation() {
  StopRotation();
  rotationCoroutine = StartRoutine(RotateOnFly());
}

void Frisbee::StopRotation() {
  rotationCoroutine.Stop();
}

// Spins `body` while easing the disc's own tilt to level, and loops until StopRotation ends it.
// ReportArrival doesn't stop it, but AttachToStickman and PushOnCollision do.
platform::Routine Frisbee::RotateOnFly() {
  glm::vec3 tilt = SignedDegrees(platform::math::EulerAngles(GetTransform().LocalRotation()));
  GameData& data = Single<GameData>();
  // The sign is drawn once, so it holds for the whole flight. With the default fields the y rate
  // is 36 * 20 = 720 per second before the sign.
  const glm::vec3 spin = rotateVector * (data.RandomSign());
  for (;;) {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (platform::Object* visible = body.Get())
      visible->GetTransform().RotateLocal(spin * rotationSpeed * dt);
    tilt = platform::math::Lerp(tilt, glm::vec3(0.0f), kTiltRecoveryPerFrame);
    if (platform::Rigidbody* rb = Body()) {
      rb->MoveRotation(platform::math::Euler(tilt));
    } else {
      GetTransform().SetRotation(platform::math::Euler(tilt));
    }
    co_await platform::NextFrame{};
  }
}

// --- Losing and celebrating ----------------------------------------------------------------------

void Frisbee::SayGameOver() {
  outcomeReported_ = true;
  Single<GameCore>().GameOver();
  EnableNaturalPhysics();
}

// The flight routine is stopped before gravity takes over; otherwise it would go on steering the
// loose disc along its path.
void Frisbee::EnableNaturalPhysics() {
  StopMoving();
  if (platform::Rigidbody* rb = Body()) {
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
  }
}

// Called after SayGameOver has stopped the flight routine, which would otherwise keep moving the
// disc against the added velocity. With the default power of 1, a disc 6 units from its release
// point gains a speed of 6.
void Frisbee::PushOnCollision() {
  if (platform::Rigidbody* rb = Body()) rb->AddVelocity(movementVector * pushOnCollisionPower);
  StopRotation();
}

void Frisbee::ThrowVictory() {
  platform::Rigidbody* rb = Body();
  if (rb) {
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
  }
  GetObject().SetParent(nullptr, true);
  GameData& data = Single<GameData>();
  glm::vec3 direction = upwardsVector + (data.RandomVector());
  // The check avoids normalising a zero vector, should the random part cancel upwardsVector.
  // Afterwards the length is 1, so the speed comes from the draw alone, between 4 and 10 by
  // default.
  if (glm::length(direction) > 0.0f) direction = glm::normalize(direction);
  if (rb) rb->SetVelocity(direction * VictoryThrowPowerRandom());
  SetColliderEnabled(true);
}

// --- Contacts ------------------------------------------------------------------------------------

void Frisbee::OnCollisionEnter(const platform::Collision& collision) {
  if (!IsPlaying() || outcomeReported_) return;
  if (Tagged(collision, tags::kOpponent)) {
    if (Stickman* opponent = FigureOf(collision)) AttachToOpponent(*opponent);
    return;
  }
  if (Tagged(collision, tags::kStickman)) {
    GameData& data = Single<GameData>();
    Stickman* figure = FigureOf(collision);
    // Only the receiver of the finish throw catches early; any other team figure is just in the way.
    if (figure && data.IsFinishThrow() && figure == Receiver()) ReportArrival();
    return;
  }
  if (Tagged(collision, tags::kObstackle)) {
    SayGameOver();
    PushOnCollision();
  }
}

void Frisbee::OnTriggerEnter(platform::Collider& other) {
  if (!other.GetObject().CompareTag(tags::kPerfect) || !IsPlaying() || outcomeReported_) return;
  if (Stickman* owner = other.GetObject().GetComponentInParent<Stickman>()) owner->DiveAnim();
  GameData& data = Single<GameData>();
  // A half-full meter gives 0.6, from 0.2 + 0.8 * 0.5.
  UpdateGainFever(platform::math::Lerp(kGainFeverBase, 1.0f, data.match.FeverProgression));
}

void Frisbee::OnTriggerExit(platform::Collider& other) {
  // A near miss counts only while the point is still being played.
  if (!other.GetObject().CompareTag(tags::kPerfect) || !IsPlaying() || outcomeReported_) return;
  GameData& data = Single<GameData>();
  // The word joins the live words itself, on its first frame, unless it would overlap one.
  if (!data.IsFinishThrow() && data.tuning.perfectWordPrefab) {
    GetScene().Instantiate(data.tuning.perfectWordPrefab.Prototype(), other.GetTransform().Position(),
                           glm::identity<glm::quat>());
  }
  Single<HapticManager>().HapticTap();
  Single<GameCore>().RiskyMoment();
  // Comes after RiskyMoment so that the effect reads the meter as that call leaves it.
  UpdateFeverProgressive();
}

// --- Trails and fever ----------------------------------------------------------------------------

void Frisbee::ClearTrails() {
  platform::Object* holder = trails.Get();
  if (!holder) return;
  for (platform::TrailRenderer* trail : holder->GetComponentsInChildren<platform::TrailRenderer>(true))
    trail->Clear();
}

void Frisbee::SetTrailsActive(bool active) {
  if (platform::Object* holder = trails.Get()) holder->SetActive(active);
}

// The captured rates are scaled to zero before the holder is activated, so the trail doesn't begin
// at full emission.
void Frisbee::InitFever() {
  CaptureEmissions(feverTrail.Get(), feverEmissions, feverEmissionRatesOverDistance,
                   feverEmissionRatesOverTime);
  UpdateFever(0.0f);
  if (platform::Object* holder = feverTrail.Get()) holder->SetActive(true);
}

void Frisbee::InitFeverGain() {
  CaptureEmissions(feverGainTrail.Get(), feverGainEmissions, feverGainEmissionRatesOverDistance,
                   feverGainEmissionRatesOverTime);
  UpdateGainFever(0.0f);
}

void Frisbee::UpdateFever(float progress) {
  ScaleEmissions(feverEmissions, feverEmissionRatesOverDistance, feverEmissionRatesOverTime, progress);
}

void Frisbee::UpdateGainFever(float progress) {
  ScaleEmissions(feverGainEmissions, feverGainEmissionRatesOverDistance, feverGainEmissionRatesOverTime,
                 progress);
  for (auto& system : feverGainEmissions) {
    if (platform::ParticleSystem* s = system.Get()) s->Play();
  }
}

// The last-throw flag wins and follows the meter; a fever throw that is merely ready shows a fixed
// 0.6; with neither, the rates stay as last set.
void Frisbee::UpdateFeverProgressive() {
  GameData& data = Single<GameData>();
  if (data.match.IsLastThrowWasFeverThrow) {
    UpdateFever(data.match.FeverProgression);
  } else if (data.IsFeverThrowReady()) {
    UpdateFever(0.6f);
  }
}

// Leaves the present mesh alone when the skin, the holder or its renderer is missing.
void Frisbee::UpdateMesh() {
  ColorsManager& colors = Single<ColorsManager>();
  const DiscColorContainer* skin = colors.CurrentDiscContainer();
  platform::Object* holder = meshFilter.Get();
  auto* renderer = holder ? holder->GetComponent<platform::MeshRenderer>() : nullptr;
  if (skin && renderer) renderer->mesh = skin->frisbeeMesh;
}

}  // namespace game
