/*
 * Computes a stick figure's joint angles from a state name and the time spent in that state.
 * JointsForState finds the name in a table and calls its pose function. Looping states are built
 * from sines, while throws, catches and dives layer timed phases over a starting pose, and most of
 * these blend back to idle at the end. Left-hand dives and side steps mirror the right-hand ones.
 * Nothing is stored between calls, so times may be asked for in any order.
 */
#include "render/FigureMotion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "render/AngleConstants.hpp"

namespace render {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
// The slope is zero at both ends, so movements start and stop without a jerk. The clamp matters,
// as the polynomial runs away outside 0 to 1: at t = 2 it would give -4.
float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
// 0 before `from`, 1 after `to`, smooth between.
float Phase(float time, float from, float to) {
  // `to` must be greater than `from`, or the division breaks. Phase(0.18, 0.14, 0.3) is a quarter
  // of the way through and gives about 0.16.
  return Smooth((time - from) / (to - from));
}

// The values are filled in by position, so they must follow the field order of ArmAngles; MixLeg
// depends on LegAngles in the same way.
ArmAngles MixArm(const ArmAngles& a, const ArmAngles& b, float t) {
  return {Mix(a.raiseForward, b.raiseForward, t), Mix(a.raiseSideways, b.raiseSideways, t),
          Mix(a.elbow, b.elbow, t)};
}

LegAngles MixLeg(const LegAngles& a, const LegAngles& b, float t) {
  return {Mix(a.raiseForward, b.raiseForward, t), Mix(a.raiseSideways, b.raiseSideways, t),
          Mix(a.knee, b.knee, t)};
}

// One breath takes about 3 seconds (2 pi / 2.1).
float Breath(float time) {
  return std::sin(time * 2.1f) * 0.025f;
}

FigureJoints Idle(float time) {
  FigureJoints j;
  j.spinePitch = 0.04f + Breath(time);
  // Breath is subtracted here and added to the spine, so that the head stays steady while the
  // torso moves.
  j.headPitch = 0.05f - Breath(time);
  j.leftArm = {0.08f, 0.16f + Breath(time), 0.3f};
  j.rightArm = {0.08f, 0.16f + Breath(time), 0.3f};
  j.leftLeg = {0.02f, 0.07f, 0.06f};
  j.rightLeg = {0.04f, 0.07f, 0.06f};
  return j;
}

FigureJoints Guard(float time) {
  FigureJoints j;
  // The pelvis shifts to one side while the torso bends to the other, and one arm rises as the
  // other sinks.
  const float sway = std::sin(time * 4.0f);
  j.rootOffset.x = sway * 0.04f;
  j.spinePitch = 0.32f;
  j.spineRoll = -sway * 0.04f;
  j.headPitch = -0.25f;
  j.leftArm = {0.35f, 1.25f + sway * 0.06f, 0.35f};
  j.rightArm = {0.35f, 1.25f - sway * 0.06f, 0.35f};
  j.leftLeg = {0.4f, 0.26f, 0.75f};
  j.rightLeg = {0.4f, 0.26f, 0.75f};
  return j;
}

// A running cycle; `amount` 1 is a sprint, smaller values a jog.
FigureJoints Stride(float time, float frequency, float amount) {
  FigureJoints j;
  // The frequency is in full cycles, two steps each, per second.
  const float p = time * frequency * kTau;
  const float s = std::sin(p);
  const float c = std::cos(p);
  // The absolute value lifts the body twice per cycle, when the legs are furthest apart.
  j.lift = 0.07f * amount * std::abs(s);
  j.spinePitch = 0.08f + 0.2f * amount;
  j.spineYaw = 0.16f * amount * s;
  j.headPitch = -0.1f * amount;
  // The cosine is positive while this thigh swings forward, so the knee folds only then and is
  // nearly straight on the way back. The right leg runs half a cycle later, and each arm swings
  // against the leg on its own side.
  j.leftLeg = {0.95f * amount * s, 0.04f, 0.2f + 1.25f * amount * std::max(0.0f, c)};
  j.rightLeg = {-0.95f * amount * s, 0.04f, 0.2f + 1.25f * amount * std::max(0.0f, -c)};
  j.leftArm = {-0.85f * amount * s, 0.14f, 1.45f};
  j.rightArm = {0.85f * amount * s, 0.14f, 1.45f};
  return j;
}

FigureJoints SideStepRight(float time) {
  // Guard at time 0 has no sway, which leaves only the movement added here.
  FigureJoints j = Guard(0.0f);
  const float p = time * 2.2f * kTau;
  const float open = 0.5f - 0.5f * std::cos(p);  // 0 feet together, 1 feet apart
  j.rootOffset.x = 0.08f * (open - 0.5f);
  // Twice the step frequency gives one small hop as the feet start to part and another as they
  // start to close.
  j.lift = 0.05f * std::max(0.0f, std::sin(p * 2.0f));
  j.rightLeg.raiseSideways = 0.1f + 0.38f * open;
  j.leftLeg.raiseSideways = 0.1f + 0.22f * open;
  j.rightLeg.knee = 0.7f - 0.2f * open;
  j.leftLeg.knee = 0.7f;
  j.spineRoll = 0.05f;
  j.headYaw = 0.25f;
  return j;
}

// Forehand aim: the disc held out to the right, the torso turned after it.
FigureJoints AimRight(float time) {
  FigureJoints j;
  j.spinePitch = 0.18f + Breath(time);
  j.spineYaw = 0.45f;
  // Turned against the torso, so the face stays nearly forward: 0.45 - 0.35 = 0.1.
  j.headYaw = -0.35f;
  j.rightArm = {-0.25f, 1.3f, 0.55f};
  j.leftArm = {0.7f, 0.5f, 0.6f};
  j.leftLeg = {0.35f, 0.22f, 0.45f};
  j.rightLeg = {0.05f, 0.25f, 0.35f};
  return j;
}

// Backhand aim: the disc drawn across the body to the left.
FigureJoints AimLeft(float time) {
  FigureJoints j;
  j.spinePitch = 0.2f + Breath(time);
  j.spineYaw = -0.6f;
  j.headYaw = 0.45f;
  j.rightArm = {1.15f, -0.75f, 0.95f};
  j.leftArm = {-0.25f, 0.6f, 0.5f};
  j.rightLeg = {0.35f, 0.22f, 0.45f};
  j.leftLeg = {0.05f, 0.25f, 0.35f};
  return j;
}

// The throwing arm sweeps from `start` through a release pointing forward to a follow-through.
FigureJoints Throw(float time, const FigureJoints& start, float yawFrom, float yawTo,
                   const ArmAngles& release, const ArmAngles& follow) {
  // The phases follow one another without overlap, so each nested Mix starts from the finished
  // result of the one before. In ThrowRight the torso yaw goes from 0.45 to 0.75 by 0.14 s, then
  // to -0.35 by 0.3 s, passing 0.2 at 0.22 s. The follow-through ends at 0.55 s, the pose holds
  // until 0.8 s, and idle takes over fully at 1.2 s.
  FigureJoints j = start;
  const float wind = Phase(time, 0.0f, 0.14f);
  const float swing = Phase(time, 0.14f, 0.3f);
  const float through = Phase(time, 0.3f, 0.55f);
  const float settle = Phase(time, 0.8f, 1.2f);
  j.spineYaw = Mix(Mix(start.spineYaw, yawFrom, wind), yawTo, swing);
  j.spinePitch = Mix(start.spinePitch, 0.35f, swing);
  ArmAngles arm = start.rightArm;
  arm = MixArm(arm, release, swing);
  arm = MixArm(arm, follow, through);
  j.rightArm = arm;
  j.rightLeg.raiseForward = Mix(start.rightLeg.raiseForward, 0.5f, swing);
  j.leftLeg.raiseForward = Mix(start.leftLeg.raiseForward, -0.1f, swing);
  return BlendJoints(j, Idle(time), settle);
}

FigureJoints ThrowRight(float time) {
  return Throw(time, AimRight(0.0f), 0.75f, -0.35f, {1.35f, 0.55f, 0.15f}, {0.9f, -0.7f, 0.6f});
}

// Not a mirror of ThrowRight: the right arm throws in both, so the backhand needs its own angles.
FigureJoints ThrowLeft(float time) {
  return Throw(time, AimLeft(0.0f), -0.9f, 0.35f, {1.45f, 0.1f, 0.1f}, {1.0f, 1.1f, 0.4f});
}

FigureJoints Hammer(float time) {
  FigureJoints j = Idle(time);
  const float wind = Phase(time, 0.0f, 0.2f);
  const float swing = Phase(time, 0.2f, 0.36f);
  const float settle = Phase(time, 0.9f, 1.3f);
  // The torso leans back while the arm is raised almost straight up, then snaps forward as the arm
  // comes down.
  j.spinePitch = Mix(Mix(0.05f, -0.25f, wind), 0.4f, swing);
  j.rightArm = MixArm(MixArm(j.rightArm, {2.9f, 0.35f, 1.3f}, wind), {1.2f, 0.2f, 0.1f}, swing);
  j.leftArm = MixArm(j.leftArm, {1.2f, 0.4f, 0.4f}, wind);
  j.rightLeg = MixLeg(j.rightLeg, {-0.25f, 0.1f, 0.3f}, wind);
  j.leftLeg = MixLeg(j.leftLeg, {0.45f, 0.1f, 0.3f}, wind);
  return BlendJoints(j, Idle(time), settle);
}

FigureJoints Catch(float time) {
  FigureJoints j = Idle(time);
  const float reach = Phase(time, 0.0f, 0.16f);
  const float pull = Phase(time, 0.22f, 0.45f);
  const float settle = Phase(time, 0.7f, 1.0f);
  const ArmAngles reaching{1.55f, 0.22f, 0.25f};
  const ArmAngles holding{0.75f, 0.1f, 1.7f};
  j.rightArm = MixArm(MixArm(j.rightArm, reaching, reach), holding, pull);
  j.leftArm = MixArm(MixArm(j.leftArm, reaching, reach), holding, pull);
  j.spinePitch = Mix(0.04f, 0.2f, reach) - 0.1f * pull;
  // The knees give to 0.41 during the reach and return to 0.06 as the disc is pulled in.
  j.leftLeg.knee = j.rightLeg.knee = 0.06f + 0.35f * reach * (1.0f - pull);
  return BlendJoints(j, Idle(time), settle);
}

// A full-length dive to the right that ends lying on the ground.
FigureJoints DiveRight(float time) {
  FigureJoints j = Idle(time);
  const float load = Phase(time, 0.0f, 0.12f);
  const float fly = Phase(time, 0.12f, 0.45f);
  // 0.33 is the length of the flight, 0.45 - 0.12, so the sine makes one arc from the ground and
  // back. Lift peaks at 0.45 halfway, at 0.285 s. Changing the flight times means changing all of
  // these numbers.
  const float airborne = (time > 0.12f && time < 0.45f) ? std::sin(kPi * (time - 0.12f) / 0.33f) : 0.0f;
  // The crouch from load is the starting value, which fly then replaces with the stretched pose.
  // There is no return to idle: from 0.45 s on the figure lies still.
  j.spinePitch = Mix(0.3f * load, 0.1f, fly);
  j.leftLeg.knee = j.rightLeg.knee = Mix(0.8f * load, 0.25f, fly);
  j.leftLeg.raiseForward = j.rightLeg.raiseForward = Mix(0.45f * load, -0.1f, fly);
  j.rightLeg.raiseSideways = Mix(0.07f, 0.05f, fly);
  j.leftLeg.raiseSideways = Mix(0.07f, 0.25f, fly);
  j.rootRoll = Mix(0.15f * load, 1.42f, fly);
  j.rootOffset.x = 1.0f * fly;
  j.lift = 0.45f * airborne;
  j.rightArm = MixArm(j.rightArm, {0.3f, 2.85f, 0.1f}, fly);
  j.leftArm = MixArm(j.leftArm, {0.5f, 2.55f, 0.2f}, fly);
  j.headYaw = 0.3f * fly;
  j.headPitch = -0.3f * fly;
  return j;
}

FigureJoints Victory(float time) {
  FigureJoints j;
  // The positive half of the sine is the jump and the negative half the landing, where hips and
  // knees bend; there are 1.7 hops per second.
  const float p = time * 1.7f * kTau;
  const float s = std::sin(p);
  const float wave = std::sin(p * 2.0f) * 0.2f;
  j.lift = 0.32f * std::max(0.0f, s);
  j.spinePitch = -0.12f;
  j.headPitch = -0.3f;
  j.leftArm = {0.3f, 2.6f + wave, 0.25f};
  j.rightArm = {0.3f, 2.6f - wave, 0.25f};
  const float landing = std::max(0.0f, -s);
  j.leftLeg = {0.15f + 0.3f * landing, 0.08f, 0.15f + 0.6f * landing};
  j.rightLeg = {0.15f + 0.3f * landing, 0.08f, 0.15f + 0.6f * landing};
  return j;
}

FigureJoints Sad(float time) {
  FigureJoints j;
  const float breath = std::sin(time * 1.3f) * 0.03f;
  j.spinePitch = 0.42f + breath;
  j.headPitch = 0.65f;
  j.leftArm = {0.18f, 0.04f, 0.12f};
  j.rightArm = {0.18f, 0.04f, 0.12f};
  j.leftLeg = {0.12f, 0.05f, 0.22f};
  j.rightLeg = {0.12f, 0.05f, 0.22f};
  return j;
}

using StateFunction = FigureJoints (*)(float);

struct NamedState {
  std::string_view name;
  StateFunction function;
};

// Wrappers with a single time parameter, so that these motions fit the table's function type.
FigureJoints Run(float time) {
  return Stride(time, 1.55f, 1.0f);
}
FigureJoints Jog(float time) {
  return Stride(time, 1.25f, 0.55f);
}
FigureJoints SideStepLeft(float time) {
  return Mirror(SideStepRight(time));
}
FigureJoints DiveLeft(float time) {
  return Mirror(DiveRight(time));
}

// The array size must be raised when a state is added, or the table won't compile. "throw" is a
// second name for the right-hand throw.
constexpr std::array<NamedState, 17> kStates = {{
    {"idle", Idle},
    {"guard", Guard},
    {"aimLeft", AimLeft},
    {"aimRight", AimRight},
    {"throw", ThrowRight},
    {"throwRight", ThrowRight},
    {"throwLeft", ThrowLeft},
    {"hammer", Hammer},
    {"catch", Catch},
    {"diveLeft", DiveLeft},
    {"diveRight", DiveRight},
    {"run", Run},
    {"jog", Jog},
    {"sideStepLeft", SideStepLeft},
    {"sideStepRight", SideStepRight},
    {"victory", Victory},
    {"sad", Sad},
}};

// Names must match exactly, including case; null marks an unknown state, which JointsForState
// turns into idle.
StateFunction Find(std::string_view state) {
  for (const NamedState& named : kStates) {
    if (named.name == state) return named.function;
  }
  return nullptr;
}

}  // namespace

FigureJoints JointsForState(std::string_view state, float time) {
  const StateFunction function = Find(state);
  // Negative times are held at 0, the start of the state.
  return function != nullptr ? function(std::max(0.0f, time)) : Idle(std::max(0.0f, time));
}

bool IsKnownFigureState(std::string_view state) {
  return Find(state) != nullptr;
}

// Each field is copied by name, so a new field in FigureJoints must be added here too. Otherwise
// it falls back to its default in every blended pose, including throws and catches. Angles are
// mixed as plain numbers without wrapping: halfway from 3 to -3 is 0.
FigureJoints BlendJoints(const FigureJoints& from, const FigureJoints& to, float t) {
  t = Clamp01(t);
  FigureJoints j;
  j.rootOffset = from.rootOffset + (to.rootOffset - from.rootOffset) * t;
  j.rootRoll = Mix(from.rootRoll, to.rootRoll, t);
  j.rootPitch = Mix(from.rootPitch, to.rootPitch, t);
  j.rootYaw = Mix(from.rootYaw, to.rootYaw, t);
  j.lift = Mix(from.lift, to.lift, t);
  j.spinePitch = Mix(from.spinePitch, to.spinePitch, t);
  j.spineYaw = Mix(from.spineYaw, to.spineYaw, t);
  j.spineRoll = Mix(from.spineRoll, to.spineRoll, t);
  j.headPitch = Mix(from.headPitch, to.headPitch, t);
  j.headYaw = Mix(from.headYaw, to.headYaw, t);
  j.leftArm = MixArm(from.leftArm, to.leftArm, t);
  j.rightArm = MixArm(from.rightArm, to.rightArm, t);
  j.leftLeg = MixLeg(from.leftLeg, to.leftLeg, t);
  j.rightLeg = MixLeg(from.rightLeg, to.rightLeg, t);
  return j;
}

FigureJoints Mirror(const FigureJoints& joints) {
  // The copy carries over what a mirror leaves alone: lift, the forward leans and the other root
  // offsets. Sideways shifts, rolls and yaws change sign. Mirroring twice gives back the original
  // pose.
  FigureJoints m = joints;
  m.rootOffset.x = -joints.rootOffset.x;
  m.rootRoll = -joints.rootRoll;
  m.rootYaw = -joints.rootYaw;
  m.spineYaw = -joints.spineYaw;
  m.spineRoll = -joints.spineRoll;
  m.headYaw = -joints.headYaw;
  // Limb angles are measured outwards from the body, so a mirrored limb keeps its numbers.
  m.leftArm = joints.rightArm;
  m.rightArm = joints.leftArm;
  m.leftLeg = joints.rightLeg;
  m.rightLeg = joints.leftLeg;
  return m;
}

}  // namespace render
