/*
 * Poses a figure by forward kinematics and turns it into coloured primitives. AppendFigureMeshes
 * gets blended joint angles from JointsForPose; PoseSkeleton then works outwards from the pelvis,
 * multiplying each parent rotation by the child's, and finally shifts the result to the requested
 * height. The Add functions read that finished skeleton and pass capsules and ellipsoids to a
 * FigureBuilder, which applies the world matrix and appends to the caller's vector. At zero angles
 * limbs hang along -y, and the signs of the limb rotations depend on that.
 */
#include "render/FigureRig.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

using D = FigureDimensions;
using platform::Color;
using platform::MeshKind;

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
constexpr float kSide[2] = {-1.0f, 1.0f};

glm::quat Rot(float angle, const glm::vec3& axis) {
  return glm::angleAxis(angle, axis);
}

// The shortest rotation that turns +y onto the unit vector `to`.
glm::quat RotationFromUp(const glm::vec3& to) {
  const float d = glm::dot(kY, to);
  // Straight down, 1 + d and the cross product both vanish and normalising would divide by zero,
  // so a half turn about x stands in.
  if (d < -0.9999f) return Rot(3.14159265f, kX);
  // These are the half-angle quaternion times a common factor, which normalising removes. For +x,
  // d is 0 and the cross product is -z, giving a quarter turn about -z.
  return glm::normalize(glm::quat(1.0f + d, glm::cross(kY, to)));
}

// Turns, tips forwards and tips sideways (towards +x for positive roll), in that order from the outside.
glm::quat BodyRotation(float yaw, float pitch, float roll) {
  return Rot(yaw, kY) * Rot(pitch, kX) * Rot(-roll, kZ);
}

// The sideways turn acts first, then the forward one. A forward raise of pi/2 takes -y to +z, and
// `side` mirrors the sideways angle so that a positive value moves either limb outwards.
glm::quat LimbRotation(float raiseForward, float raiseSideways, float side) {
  return Rot(-raiseForward, kX) * Rot(side * raiseSideways, kZ);
}

struct Limb {
  glm::vec3 mid, end;
  glm::quat lower;
};

Limb PoseArm(const glm::vec3& shoulder, const glm::quat& torso, const ArmAngles& arm, float side) {
  const glm::quat upper = torso * LimbRotation(arm.raiseForward, arm.raiseSideways, side);
  // The minus sign folds the forearm forwards; the knee in PoseLeg has the opposite sign and folds
  // the shin backwards.
  const glm::quat lower = upper * Rot(-arm.elbow, kX);
  const glm::vec3 elbow = shoulder + upper * glm::vec3(0, -D::kUpperArm, 0);
  return {elbow, elbow + lower * glm::vec3(0, -D::kForearm, 0), lower};
}

Limb PoseLeg(const glm::vec3& hip, const glm::quat& root, const LegAngles& leg, float side) {
  const glm::quat upper = root * LimbRotation(leg.raiseForward, leg.raiseSideways, side);
  const glm::quat lower = upper * Rot(leg.knee, kX);
  const glm::vec3 knee = hip + upper * glm::vec3(0, -D::kThigh, 0);
  return {knee, knee + lower * glm::vec3(0, -D::kShin, 0), lower};
}

// Estimates the underside from joints minus a radius or sole height. Standing straight, the ankle
// at 0.07 gives 0 and beats the toe's 0.05 - 0.04 = 0.01. Head and hands count too, so lying or
// inverted poses also find their lowest part.
float LowestPoint(const FigureSkeleton& s) {
  float lowest = s.head.y - D::kHeadRadius;
  lowest = std::min(lowest, s.pelvis.y - D::kTorsoRadius);
  lowest = std::min(lowest, s.neck.y - D::kTorsoRadius);
  for (int i = 0; i < 2; ++i) {
    lowest = std::min({lowest, s.ankle[i].y - D::kAnkleHeight, s.toe[i].y - 0.04f,
                       s.knee[i].y - D::kLegRadius, s.hand[i].y - D::kHandRadius,
                       s.elbow[i].y - D::kArmRadius, s.shoulder[i].y - D::kArmRadius});
  }
  return lowest;
}

// Rotations stay as they are, since a translation does not affect them. A position added to
// FigureSkeleton must be added here too, or it stays behind when the figure moves.
void Shift(FigureSkeleton& s, const glm::vec3& by) {
  s.pelvis += by;
  s.neck += by;
  s.head += by;
  for (int i = 0; i < 2; ++i) {
    for (glm::vec3* p :
         {&s.shoulder[i], &s.elbow[i], &s.hand[i], &s.hip[i], &s.knee[i], &s.ankle[i], &s.toe[i]}) {
      *p += by;
    }
  }
}

// Parts of one figure, collected in figure space and moved into the world at the end.
class FigureBuilder {
 public:
  FigureBuilder(const glm::mat4& world, bool castShadow, std::vector<MeshInstance>& out)
      : world_(world), castShadow_(castShadow), out_(out) {}

  void Capsule(const glm::vec3& a, const glm::vec3& b, float radius, const Color& color) {
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    glm::quat rotation(1, 0, 0, 0);
    // A near-zero axis has no usable direction, so the identity rotation stays and the part
    // amounts to a ball.
    if (length > 1e-5f) rotation = RotationFromUp(axis / length);
    MeshInstance& part = Add(
        MeshKind::Capsule, glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(rotation), color);
    // The sizes travel beside the matrix instead of as a scale, which would distort the round
    // ends.
    part.capsuleRadius = radius;
    part.capsuleHalfLength = length * 0.5f;
  }

  void Ellipsoid(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& diameter,
                 const Color& color, MeshKind kind = MeshKind::Sphere) {
    // The scale acts first, along the shape's own axes; applied after the rotation it would shear
    // the part.
    Add(kind,
        glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(rotation) *
            glm::scale(glm::mat4(1.0f), diameter),
        color);
  }

  MeshInstance& Add(MeshKind kind, const glm::mat4& local, const Color& color) {
    // The returned reference points into the vector and holds only until the next part is added.
    MeshInstance& part = out_.emplace_back();
    part.kind = kind;
    part.world = world_ * local;
    part.color = color;
    part.castShadow = castShadow_;
    return part;
  }

 private:
  glm::mat4 world_;
  bool castShadow_;
  std::vector<MeshInstance>& out_;
};

void AddHead(FigureBuilder& b, const FigureSkeleton& s, const platform::FigureOutfit& outfit) {
  const glm::vec3 up = s.headRotation * kY;
  // The neck ends 0.16 below the head's centre, 0.04 inside the sphere, so no gap shows between
  // them.
  b.Capsule(s.neck, s.head - up * D::kHeadRadius * 0.8f, 0.06f, outfit.body);
  b.Ellipsoid(s.head, s.headRotation, glm::vec3(2.0f * D::kHeadRadius), outfit.body);
  if (!outfit.cap) return;
  b.Ellipsoid(s.head + up * 0.06f, s.headRotation, glm::vec3(0.425f, 0.3f, 0.425f), *outfit.cap);
  // The negative angle tips the front edge of the brim upwards.
  const glm::quat brimTilt = s.headRotation * Rot(-0.12f, kX);
  b.Ellipsoid(s.head + s.headRotation * glm::vec3(0.0f, 0.075f, 0.17f), brimTilt,
              glm::vec3(0.3f, 0.012f, 0.26f), *outfit.cap, MeshKind::Cylinder);
}

void AddTorso(FigureBuilder& b, const FigureSkeleton& s, const platform::FigureOutfit& outfit) {
  const glm::vec3 up = s.torsoRotation * kY;
  b.Capsule(s.pelvis + up * 0.1f, s.neck - up * 0.04f, D::kTorsoRadius, outfit.shirt.value_or(outfit.body));
  // The extra radius keeps the shorts outside the torso capsule where the two overlap.
  if (outfit.shorts)
    b.Capsule(s.pelvis - up * 0.02f, s.pelvis + up * 0.1f, D::kTorsoRadius + 0.012f, *outfit.shorts);
}

void AddArm(FigureBuilder& b, const FigureSkeleton& s, int i, const platform::FigureOutfit& outfit) {
  b.Capsule(s.shoulder[i], s.elbow[i], D::kArmRadius, outfit.body);
  b.Capsule(s.elbow[i], s.hand[i], D::kArmRadius * 0.92f, outfit.body);
  if (outfit.shirt) {
    const glm::vec3 sleeveEnd = glm::mix(s.shoulder[i], s.elbow[i], 0.5f);
    b.Capsule(s.shoulder[i], sleeveEnd, D::kArmRadius + 0.016f, *outfit.shirt);
  }
  b.Ellipsoid(s.hand[i], s.forearmRotation[i], glm::vec3(2.0f * D::kHandRadius),
              outfit.gloves.value_or(outfit.body));
}

void AddLeg(FigureBuilder& b, const FigureSkeleton& s, int i, const platform::FigureOutfit& outfit) {
  b.Capsule(s.hip[i], s.knee[i], D::kLegRadius, outfit.body);
  b.Capsule(s.knee[i], s.ankle[i], D::kLegRadius * 0.9f, outfit.body);
  if (outfit.shorts) {
    b.Capsule(s.hip[i], glm::mix(s.hip[i], s.knee[i], 0.55f), D::kLegRadius + 0.02f, *outfit.shorts);
  }
  const glm::vec3 footMid = glm::mix(s.ankle[i], s.toe[i], 0.5f);
  if (outfit.boots) {
    const glm::vec3 down = s.shinRotation[i] * glm::vec3(0, -1, 0);
    b.Ellipsoid(footMid + down * 0.015f, s.shinRotation[i], glm::vec3(0.13f, 0.1f, 0.27f), *outfit.boots,
                MeshKind::Box);
    // Going against `down` leads back up the shin, so this forms the shaft of the boot.
    b.Capsule(s.ankle[i], s.ankle[i] - down * 0.11f, D::kLegRadius * 0.9f + 0.014f, *outfit.boots);
  } else {
    b.Capsule(s.ankle[i], s.toe[i], 0.05f, outfit.body);
  }
}

}  // namespace

FigureJoints JointsForPose(const platform::FigurePose& pose) {
  const FigureJoints current = JointsForState(pose.state, pose.stateTime);
  // With no earlier state, or a finished blend, the second state need not be evaluated.
  if (pose.previousState.empty() || pose.blend >= 1.0f) return current;
  const FigureJoints previous = JointsForState(pose.previousState, pose.previousStateTime);
  const float t = std::clamp(pose.blend, 0.0f, 1.0f);
  // Smoothstep eases both ends of the blend: 0.25 becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1
  // stay unchanged.
  return BlendJoints(previous, current, t * t * (3.0f - 2.0f * t));
}

FigureSkeleton PoseSkeleton(const FigureJoints& j) {
  FigureSkeleton s;
  const glm::quat root = BodyRotation(j.rootYaw, j.rootPitch, j.rootRoll);
  // The spine turns only the torso, head and arms; the legs below use `root`, so bending the spine
  // leaves them in place.
  s.torsoRotation = root * BodyRotation(j.spineYaw, j.spinePitch, j.spineRoll);
  s.headRotation = s.torsoRotation * Rot(j.headYaw, kY) * Rot(j.headPitch, kX);
  // The start height is 0.94. It cancels out in the final Shift, as does the vertical part of
  // rootOffset, because the other joints are all measured from the pelvis.
  s.pelvis = glm::vec3(0.0f, D::kAnkleHeight + D::kThigh + D::kShin + 0.03f, 0.0f) + j.rootOffset;
  s.neck = s.pelvis + s.torsoRotation * glm::vec3(0, D::kTorsoLength, 0);
  s.head = s.neck + s.headRotation * glm::vec3(0, 0.07f + D::kHeadRadius, 0);
  const ArmAngles* arms[2] = {&j.leftArm, &j.rightArm};
  const LegAngles* legs[2] = {&j.leftLeg, &j.rightLeg};
  for (int i = 0; i < 2; ++i) {
    s.shoulder[i] = s.neck + s.torsoRotation * glm::vec3(kSide[i] * 0.19f, -0.05f, 0.0f);
    const Limb arm = PoseArm(s.shoulder[i], s.torsoRotation, *arms[i], kSide[i]);
    s.elbow[i] = arm.mid;
    s.hand[i] = arm.end;
    s.forearmRotation[i] = arm.lower;
    s.hip[i] = s.pelvis + root * glm::vec3(kSide[i] * 0.1f, -0.03f, 0.0f);
    const Limb leg = PoseLeg(s.hip[i], root, *legs[i], kSide[i]);
    s.knee[i] = leg.mid;
    s.ankle[i] = leg.end;
    s.shinRotation[i] = leg.lower;
    // The foot is rigid with the shin, as there is no ankle angle.
    s.toe[i] = s.ankle[i] + leg.lower * glm::vec3(0, -0.02f, D::kFootLength);
  }
  // This must follow the loop, since LowestPoint reads every limb. A lowest point of -0.1 with a
  // lift of 0.3 raises the figure by 0.4.
  Shift(s, glm::vec3(0.0f, j.lift - LowestPoint(s), 0.0f));
  return s;
}

// The columns are +z along the forearm past the hand, +y along the forearm's own x axis, and +x as
// their cross product, which keeps the frame right-handed.
glm::mat4 RightHandFrame(const FigureSkeleton& s) {
  const glm::vec3 along = glm::normalize(s.forearmRotation[1] * glm::vec3(0, -1, 0));
  const glm::vec3 back = glm::normalize(s.forearmRotation[1] * glm::vec3(1, 0, 0));
  glm::mat4 frame(1.0f);
  frame[0] = glm::vec4(glm::cross(back, along), 0.0f);
  frame[1] = glm::vec4(back, 0.0f);
  frame[2] = glm::vec4(along, 0.0f);
  frame[3] = glm::vec4(s.hand[1], 1.0f);
  return frame;
}

glm::mat4 HeadFrame(const FigureSkeleton& s) {
  return glm::translate(glm::mat4(1.0f), s.head) * glm::mat4_cast(s.headRotation);
}

// Existing entries in `out` are kept. Frames built from the returned skeleton still need
// pose.world to reach world space.
FigureSkeleton AppendFigureMeshes(const platform::FigurePose& pose, std::vector<MeshInstance>& out) {
  const FigureSkeleton skeleton = PoseSkeleton(JointsForPose(pose));
  FigureBuilder builder(pose.world, pose.castShadow, out);
  AddHead(builder, skeleton, pose.outfit);
  AddTorso(builder, skeleton, pose.outfit);
  for (int i = 0; i < 2; ++i) {
    AddArm(builder, skeleton, i, pose.outfit);
    AddLeg(builder, skeleton, i, pose.outfit);
  }
  return skeleton;
}

}  // namespace render
