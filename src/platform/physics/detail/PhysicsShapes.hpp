#pragma once

// Turns shape descriptions into Bullet shapes and works out the numbers the world needs from them.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/PhysicsTypes.hpp"

namespace platform::bullet {

// The smallest size (half extent, radius) a shape is given; smaller or non-finite sizes grow to it.
inline constexpr float kMinShapeSize = 1e-3f;

// The description with every size made finite and at least kMinShapeSize, the capsule axis in 0..2
// and the capsule at least as tall as it is wide.
ShapeDesc Sanitized(const ShapeDesc& desc);

// A Bullet shape for a sanitized description.
std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& desc);

float Volume(const ShapeDesc& desc);
// The radius of the largest sphere about the centre that fits inside the shape.
float InnerRadius(const ShapeDesc& desc);

}  // namespace platform::bullet
