/*
 * Decides whether two placed shapes touch by measuring how far apart their cores are and comparing
 * that with the thickness around them. Overlap puts the pair in a fixed order by kind, then picks
 * a closed formula or GJK. The formulas compare squared distances, which avoids square roots.
 */
#include "platform/physics/detail/PhysicsOverlap.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <utility>

namespace platform::bullet {
namespace {

using Kind = ShapeDesc::Kind;

struct Segment {
  btVector3 p, q;
};

// A capsule's core: the segment between its cap centres.
Segment CoreOf(const PlacedShape& s) {
  const btVector3 axis = s.at.getBasis().getColumn(s.desc.axis);
  // The height includes both caps: height 2 and radius 0.5 give half = 0.5, a core 1 long.
  const btScalar half = btScalar(0.5) * s.desc.height - s.desc.radius;
  return {s.at.getOrigin() - axis * half, s.at.getOrigin() + axis * half};
}

btScalar PointSegmentDistance2(const btVector3& c, const Segment& s) {
  const btVector3 d = s.q - s.p;
  const btScalar len2 = d.length2();
  // A capsule as tall as it is wide has a core of zero length; the check avoids dividing by zero
  // and measures to that point.
  const btScalar t = len2 > 0 ? btClamped((c - s.p).dot(d) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return (s.p + d * t - c).length2();
}

// The squared distance between two segments (closest points clamped to both).
btScalar SegmentSegmentDistance2(const Segment& a, const Segment& b) {
  const btVector3 d1 = a.q - a.p, d2 = b.q - b.p, r = a.p - b.p;
  const btScalar aa = d1.length2(), ee = d2.length2(), f = d2.dot(r);
  const btScalar eps = btScalar(1e-12);
  btScalar s = 0, t = 0;
  if (aa <= eps && ee <= eps) return r.length2();
  if (aa <= eps) {
    t = btClamped(f / ee, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (ee <= eps) {
      s = btClamped(-c / aa, btScalar(0), btScalar(1));
    } else {
      const btScalar bb = d1.dot(d2), denom = aa * ee - bb * bb;
      // Parallel segments make denom zero, so s starts at 0 and the clamping of t corrects it. For
      // a from (0,0,0) to (2,0,0) and b from (1,1,0) to (3,1,0), t comes out as -0.5 and is set to
      // 0, s becomes 0.5, and the squared distance is 1.
      s = denom > eps ? btClamped((bb * f - c * ee) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (bb * s + f) / ee;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / aa, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((bb - c) / aa, btScalar(0), btScalar(1));
      }
    }
  }
  return (a.p + d1 * s - (b.p + d2 * t)).length2();
}

bool SphereBox(const PlacedShape& sphere, const PlacedShape& box) {
  // In the box's own frame the nearest point is a plain clamp per axis. A centre inside the box
  // clamps to itself, giving distance 0 and so an overlap.
  const btVector3 local = box.at.invXform(sphere.at.getOrigin());
  const glm::vec3& h = box.desc.halfExtents;
  const btVector3 nearest(btClamped(local.x(), -h.x, h.x), btClamped(local.y(), -h.y, h.y),
                          btClamped(local.z(), -h.z, h.z));
  return (local - nearest).length2() <= sphere.desc.radius * sphere.desc.radius;
}

bool Within(btScalar distance2, btScalar reach) {
  return distance2 <= reach * reach;
}

bool Gjk(const PlacedShape& a, const PlacedShape& b) {
  // GJK between the shapes' cores (a capsule's segment, a box shrunk by its margin); the margins
  // are added back afterwards.
  btVector3 guess = b.at.getOrigin() - a.at.getOrigin();
  // Coinciding centres give no direction to start the search from, so an arbitrary one is used.
  if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(&a.shape, a.at, &b.shape, b.at, guess, r)) {
    // A capsule's margin is its radius: with radius 0.5 and a box margin of 0.04, cores up to 0.54
    // apart count as touching.
    return r.distance <= a.shape.getMargin() + b.shape.getMargin();
  }
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a.shape, a.at, &b.shape, b.at, guess, r);  // GJK gave up
}

int Rank(Kind k) {
  return k == Kind::Sphere ? 0 : k == Kind::Capsule ? 1 : 2;
}

}  // namespace

bool Overlap(const PlacedShape& first, const PlacedShape& second) {
  // With the lower rank first, each mixed pair needs handling in one order only.
  const bool swap = Rank(first.desc.kind) > Rank(second.desc.kind);
  const PlacedShape& a = swap ? second : first;
  const PlacedShape& b = swap ? first : second;
  const btScalar reach = a.desc.radius + b.desc.radius;
  if (a.desc.kind == Kind::Sphere) {
    switch (b.desc.kind) {
      case Kind::Sphere:
        return Within(a.at.getOrigin().distance2(b.at.getOrigin()), reach);
      case Kind::Capsule:
        return Within(PointSegmentDistance2(a.at.getOrigin(), CoreOf(b)), reach);
      case Kind::Box:
        return SphereBox(a, b);
    }
  }
  if (a.desc.kind == Kind::Capsule && b.desc.kind == Kind::Capsule) {
    return Within(SegmentSegmentDistance2(CoreOf(a), CoreOf(b)), reach);
  }
  return Gjk(a, b);
}

}  // namespace platform::bullet
