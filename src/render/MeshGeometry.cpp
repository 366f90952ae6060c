#include "render/MeshGeometry.hpp"

#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "render/AngleConstants.hpp"

namespace render {
namespace {

using platform::MeshKind;

// Where a vertex sits in the unit shape (capsule halves moved apart as the vertex shader does).
glm::vec3 Placed(const MeshVertex& v) {
  return v.position * (v.capsuleEnd != 0.0f ? kUnitCapsuleRadius : 1.0f) +
         glm::vec3(0.0f, v.capsuleEnd * kUnitCapsuleHalfLength, 0.0f);
}

// Turns every triangle so that it winds counter-clockwise on screen when seen from the side its
// vertex normals point to. Our world is left-handed, so there the outward normal of a front face
// is -(b - a) x (c - a).
void OrientTriangles(MeshGeometry& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = -glm::cross(Placed(b) - Placed(a), Placed(c) - Placed(a));
    const glm::vec3 normal = a.normal + b.normal + c.normal;
    if (glm::dot(face, normal) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

void AddQuad(MeshGeometry& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

MeshGeometry Box() {
  MeshGeometry mesh;
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
  for (const glm::vec3& n : normals) {
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                              glm::vec2(-1, 1)};
    for (const glm::vec2& corner : corners) {
      mesh.vertices.push_back({0.5f * (n + corner.x * u + corner.y * v), n, corner * 0.5f + 0.5f, 0.0f});
    }
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
  }
  return mesh;
}

// A surface of revolution about y from a profile of (radius, height) points with their normals.
struct ProfilePoint {
  float radius, height;
  glm::vec2 normal;  // (outward, up)
  float capsuleEnd = 0.0f;
};

void Lathe(MeshGeometry& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (size_t row = 0; row < profile.size(); ++row) {
    const ProfilePoint& p = profile[row];
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
      const glm::vec3 normal = glm::normalize(radial * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
      const glm::vec2 uv(static_cast<float>(s) / static_cast<float>(segments),
                         static_cast<float>(row) / static_cast<float>(profile.size() - 1));
      mesh.vertices.push_back(
          {radial * p.radius + glm::vec3(0.0f, p.height, 0.0f), normal, uv, p.capsuleEnd});
    }
  }
  for (std::uint32_t row = 0; row + 1 < profile.size(); ++row) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = base + row * columns + s;
      const std::uint32_t b = base + (row + 1) * columns + s;
      AddQuad(mesh, a, a + 1, b + 1, b);
    }
  }
}

// Rows of a half-sphere of radius 1 from its pole (top when upper) to its equator.
std::vector<ProfilePoint> HemisphereRows(bool upper, int rings, float capsuleEnd) {
  std::vector<ProfilePoint> rows;
  for (int r = 0; r <= rings; ++r) {
    const float polar = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the pole
    const float y = std::cos(polar) * (upper ? 1.0f : -1.0f);
    const float radius = std::sin(polar);
    rows.push_back({radius, y, {radius, y}, capsuleEnd});
  }
  return rows;
}

// Segments around (a multiple of 4, so that the shape reaches its full width on both axes) and rings
// per half of round shapes.
struct Tessellation {
  int segments, rings;
};

MeshGeometry Sphere(Tessellation t) {
  MeshGeometry mesh;
  std::vector<ProfilePoint> rows = HemisphereRows(true, t.rings, 0.0f);
  std::vector<ProfilePoint> lower = HemisphereRows(false, t.rings, 0.0f);
  rows.insert(rows.end(), lower.rbegin() + 1, lower.rend());
  for (ProfilePoint& p : rows) {
    p.radius *= 0.5f;
    p.height *= 0.5f;
  }
  Lathe(mesh, rows, t.segments);
  return mesh;
}

MeshGeometry Capsule(Tessellation t) {
  // Unit directions; the vertex shader scales them by the radius and moves each half along y.
  MeshGeometry mesh;
  std::vector<ProfilePoint> rows = HemisphereRows(true, t.rings, 1.0f);
  std::vector<ProfilePoint> lower = HemisphereRows(false, t.rings, -1.0f);
  rows.insert(rows.end(), lower.rbegin(), lower.rend());
  Lathe(mesh, rows, t.segments);
  return mesh;
}

void AddCap(MeshGeometry& mesh, float height, float radius, bool up, int segments) {
  const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0.0f, height, 0.0f}, normal, {0.5f, 0.5f}, 0.0f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec2 c(std::cos(angle), std::sin(angle));
    mesh.vertices.push_back({{c.x * radius, height, c.y * radius}, normal, c * 0.5f + 0.5f, 0.0f});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

MeshGeometry Cylinder(int segments) {
  MeshGeometry mesh;
  Lathe(mesh, {{0.5f, 1.0f, {1.0f, 0.0f}}, {0.5f, -1.0f, {1.0f, 0.0f}}}, segments);
  AddCap(mesh, 1.0f, 0.5f, true, segments);
  AddCap(mesh, -1.0f, 0.5f, false, segments);
  return mesh;
}

MeshGeometry FlatSquare(bool horizontal) {
  MeshGeometry mesh;
  const glm::vec3 normal = horizontal ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
  const std::array<glm::vec2, 4> corners = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                            glm::vec2(0, 1)};
  for (const glm::vec2& c : corners) {
    const glm::vec3 p =
        horizontal ? glm::vec3(c.x - 0.5f, 0.0f, c.y - 0.5f) : glm::vec3(c.x - 0.5f, c.y - 0.5f, 0.0f);
    const glm::vec2 uv = horizontal ? c : glm::vec2(c.x, 1.0f - c.y);
    mesh.vertices.push_back({p, normal, uv, 0.0f});
  }
  AddQuad(mesh, 0, 1, 2, 3);
  return mesh;
}

MeshGeometry Disc(int segments) {
  // Profile from the centre of the domed top over the rolled rim to the hollow underside.
  MeshGeometry mesh;
  Lathe(mesh,
        {{0.0f, 0.05f, {0.0f, 1.0f}},
         {0.25f, 0.045f, {0.08f, 1.0f}},
         {0.42f, 0.032f, {0.3f, 1.0f}},
         {0.485f, 0.012f, {1.0f, 0.6f}},
         {0.5f, -0.02f, {1.0f, -0.2f}},
         {0.48f, -0.05f, {0.2f, -1.0f}},
         {0.45f, -0.045f, {-0.6f, -1.0f}},
         {0.44f, -0.01f, {-1.0f, -0.3f}},
         {0.4f, 0.01f, {0.0f, -1.0f}},
         {0.0f, 0.015f, {0.0f, -1.0f}}},
        segments);
  return mesh;
}

// Rings per half of the round shapes, by detail.
int Rings(MeshKind kind, MeshDetail detail) {
  constexpr std::array<int, kMeshDetails> kSphere = {6, 4, 2, 2}, kCapsule = {3, 2, 1, 1};
  const auto level = static_cast<size_t>(detail);
  return kind == MeshKind::Sphere ? kSphere[level] : kCapsule[level];
}

}  // namespace

int RoundSegments(MeshKind kind, MeshDetail detail) {
  // Multiples of 4, so that every level reaches the shape's full width on both axes.
  constexpr std::array<int, kMeshDetails> kSphere = {16, 12, 8, 4}, kCapsule = {12, 8, 8, 4},
                                          kCylinder = {20, 12, 8, 4}, kDisc = {24, 16, 8, 8};
  const auto level = static_cast<size_t>(detail);
  switch (kind) {
    case MeshKind::Sphere:
      return kSphere[level];
    case MeshKind::Capsule:
      return kCapsule[level];
    case MeshKind::Cylinder:
      return kCylinder[level];
    case MeshKind::Disc:
      return kDisc[level];
    case MeshKind::Box:
    case MeshKind::Plane:
    case MeshKind::Quad:
      break;
  }
  return 0;
}

MeshGeometry BuildMesh(MeshKind kind, MeshDetail detail) {
  const int segments = RoundSegments(kind, detail);
  MeshGeometry mesh;
  switch (kind) {
    case MeshKind::Box:
      mesh = Box();
      break;
    case MeshKind::Sphere:
      mesh = Sphere({segments, Rings(kind, detail)});
      break;
    case MeshKind::Capsule:
      mesh = Capsule({segments, Rings(kind, detail)});
      break;
    case MeshKind::Cylinder:
      mesh = Cylinder(segments);
      break;
    case MeshKind::Plane:
      mesh = FlatSquare(true);
      break;
    case MeshKind::Quad:
      mesh = FlatSquare(false);
      break;
    case MeshKind::Disc:
      mesh = Disc(segments);
      break;
  }
  OrientTriangles(mesh);
  return mesh;
}

}  // namespace render
