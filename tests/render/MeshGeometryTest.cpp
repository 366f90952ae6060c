/*
 * Checks the built meshes for size, normals, index validity and the direction their triangles
 * face. CheckShape runs on each shape at four levels of detail, with Placed first turning stored
 * vertices into unit-shape positions. Facing is tested separately: closed shapes against their
 * centre, the plane and quad against a fixed axis.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "render/MeshGeometry.hpp"

namespace {

using platform::MeshKind;

struct ShapeCase {
  const char* name;
  MeshKind kind;
  glm::vec3 min, max;  // documented bounds of the unit shape
};

// Tests list their case by name.
inline void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

const ShapeCase kBox{"Box", MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
const ShapeCase kSphere{"Sphere", MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
const ShapeCase kCapsule{"Capsule", MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
const ShapeCase kCylinder{"Cylinder", MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
const ShapeCase kPlane{"Plane", MeshKind::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
const ShapeCase kQuad{"Quad", MeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
const ShapeCase kDisc{"Disc", MeshKind::Disc, {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f}};

std::string CaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
  return info.param.name;
}

// Vertices with a non-zero capsuleEnd are stored relative to a cap: they are scaled by the radius,
// then shifted along y by capsuleEnd times the half length. Other vertices are already in place.
// Bounds and facing must use the placed position, or a capsule would be measured with its ends
// collapsed together.
glm::vec3 Placed(const render::MeshVertex& v) {
  if (v.capsuleEnd == 0.0f) return v.position;
  return v.position * render::kUnitCapsuleRadius +
         glm::vec3(0, v.capsuleEnd * render::kUnitCapsuleHalfLength, 0);
}

class MeshGeometryTest : public ::testing::TestWithParam<ShapeCase> {};

void CheckShape(const ShapeCase& c, const render::MeshGeometry& mesh);

TEST_P(MeshGeometryTest, HasItsDocumentedSizeUnitNormalsAndValidTriangles) {
  const ShapeCase& c = GetParam();
  for (const render::MeshDetail detail : {render::MeshDetail::Full, render::MeshDetail::Medium,
                                          render::MeshDetail::Coarse, render::MeshDetail::Far}) {
    // Adds the detail level to failures raised inside CheckShape, which does not know it.
    SCOPED_TRACE(static_cast<int>(detail));
    CheckShape(c, render::BuildMesh(c.kind, detail));
  }
  // Equality is allowed because a shape such as a box has nothing to simplify.
  EXPECT_LE(render::BuildMesh(c.kind, render::MeshDetail::Coarse).vertices.size(),
            render::BuildMesh(c.kind, render::MeshDetail::Full).vertices.size());
}

// ASSERT macros return from the function they stand in, so this must stay void.
void CheckShape(const ShapeCase& c, const render::MeshGeometry& mesh) {
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // The limits start inside out, so the first vertex replaces both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const render::MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, Placed(v));
    hi = glm::max(hi, Placed(v));
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // Every detail level must reach the same bounds, so a coarser mesh still needs vertices at the
    // extremes of each axis.
    EXPECT_NEAR(lo[axis], c.min[axis], 1e-3f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], c.max[axis], 1e-3f) << "axis " << axis;
  }
  for (const std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
}

// Front faces wind counter-clockwise on screen from outside. In our left-handed world that means
// -(b - a) x (c - a) points away from the shape's centre.
class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapeTest, TrianglesFaceOutwards) {
  const ShapeCase& c = GetParam();
  const render::MeshGeometry mesh = render::BuildMesh(c.kind);
  const glm::vec3 centre = (c.min + c.max) * 0.5f;
  int checked = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = Placed(mesh.vertices[mesh.indices[i]]);
    const glm::vec3 b = Placed(mesh.vertices[mesh.indices[i + 1]]);
    const glm::vec3 d = Placed(mesh.vertices[mesh.indices[i + 2]]);
    const glm::vec3 face = -glm::cross(b - a, d - a);
    // Two corners that coincide at a pole leave no area, and the zero normal would fail the strict
    // comparison below.
    if (glm::length(face) < 1e-7f) continue;  // degenerate at a pole
    // From the shape's centre to the middle of the triangle; for these convex shapes that always
    // points to the outer side.
    const glm::vec3 outward = (a + b + d) / 3.0f - centre;
    EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3;
    ++checked;
  }
  // Keeps the test from passing because every triangle was skipped. The limit must stay below 12,
  // the fewest triangles that can close a box.
  EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeometryTest,
                         ::testing::Values(kBox, kSphere, kCapsule, kCylinder, kPlane, kQuad, kDisc),
                         CaseName);
// The flat shapes and the disc (hollow underneath) have no single inside.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeTest, ::testing::Values(kBox, kSphere, kCapsule, kCylinder),
                         CaseName);

TEST(MeshGeometryFlatTest, PlaneFacesUpAndQuadFacesTheCamera) {
  const render::MeshGeometry plane = render::BuildMesh(MeshKind::Plane);
  const render::MeshGeometry quad = render::BuildMesh(MeshKind::Quad);
  for (size_t i = 0; i < plane.indices.size(); i += 3) {
    const glm::vec3 a = plane.vertices[plane.indices[i]].position,
                    b = plane.vertices[plane.indices[i + 1]].position,
                    c = plane.vertices[plane.indices[i + 2]].position;
    // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) the cross product is (0, -1, 0), and negated
    // it points up. Swapping b and c would make it face down.
    EXPECT_GT(-glm::cross(b - a, c - a).y, 0.0f);
  }
  for (size_t i = 0; i < quad.indices.size(); i += 3) {
    const glm::vec3 a = quad.vertices[quad.indices[i]].position,
                    b = quad.vertices[quad.indices[i + 1]].position,
                    c = quad.vertices[quad.indices[i + 2]].position;
    // An unrotated camera looks along +z, so a quad facing it has its normal towards -z.
    EXPECT_LT(-glm::cross(b - a, c - a).z, 0.0f);
  }
}

}  // namespace
