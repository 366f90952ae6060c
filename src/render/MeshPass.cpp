/*
 * Draws mesh instances in three passes: opaque surfaces, shadows flattened onto a plane, and
 * transparent surfaces. Submit culls the instances, picks their detail, sorts them and writes the
 * three lists one after another into a single instance buffer, keeping runs that index into it.
 * The draw methods replay those runs, so Submit has to come before them. DrawOpaque goes first
 * among the draws: it resets the counters the others add to and sets uniforms that DrawTransparent
 * reuses.
 */
#include "render/MeshPass.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "render/InstanceVisibility.hpp"
#include "render/MeshGeometry.hpp"

namespace render {
namespace {

using platform::MeshKind;

// Both programs share this stage; uShadow switches the flattening on. The cofactor matrix is the
// inverse transpose times the determinant, so it keeps normals perpendicular under uneven scaling
// without dividing by a determinant that may be zero, and handedness undoes the sign flip of a
// mirrored matrix. In the shadow branch a point 2 above the plane, with the sun along (0.6, -0.8,
// 0), moves 0.6 * 2 / 0.8 = 1.5 in x. The limit of -0.08 has to match ShadowBoundsOf, or shadows
// would be culled by the wrong sphere.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCapsuleEnd;
layout(location = 4) in vec4 iWorld0;
layout(location = 5) in vec4 iWorld1;
layout(location = 6) in vec4 iWorld2;
layout(location = 7) in vec4 iWorld3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
uniform int uShadow;
uniform vec3 uSunDirection;
uniform float uShadowPlane;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out float vUnlit;
void main() {
  mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
  vec3 local = aPosition;
  if (aCapsuleEnd != 0.0) local = aPosition * iParams.x + vec3(0.0, aCapsuleEnd * iParams.y, 0.0);
  vec4 position = world * vec4(local, 1.0);
  mat3 m = mat3(world);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vNormal = cofactor * aNormal * handedness;
  if (uShadow == 1) {
    vec3 d = uSunDirection;
    d.y = min(d.y, -0.08);
    float height = max(position.y - uShadowPlane, 0.0);
    position.xyz += d * (height / -d.y);
    position.y = uShadowPlane + 0.03;  // over the lines painted on the ground (up to 0.02)
  }
  vWorld = position.xyz;
  vUv = aUv * iUv.zw + iUv.xy;
  vColor = iColor;
  vUnlit = iParams.z;
  gl_Position = uViewProjection * position;
}
)";

// The normal arrives with arbitrary length and is normalised per fragment. The sky term runs from
// 0 for a surface facing down to 1 for one facing up, so the ambient factor spans 0.7 to 1.2.
// Unlit surfaces skip the lighting but still take fog. With uFog (10, 30), a point 20 away is half
// fogged: (20 - 10) / 20 = 0.5. The floor of 0.001 prevents a division by zero when both distances
// are equal.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in float vUnlit;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
uniform float uAlphaCutoff;
out vec4 outColor;
void main() {
  vec4 base = vColor * texture(uTexture, vUv);
  if (base.a < uAlphaCutoff) discard;
  vec3 rgb = base.rgb;
  if (vUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, -uSunDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.18;
    rgb *= uAmbient * (0.7 + 0.5 * sky) + uSunColor * direct + vec3(rim);
  }
  float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  outColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

constexpr const char* kShadowFragment = R"(#version 330 core
uniform vec4 uShadowColor;
out vec4 outColor;
void main() { outColor = uShadowColor; }
)";

// Small things first, the ground last: fewer pixels are shaded twice. Backdrops come after all of these.
constexpr std::array<MeshKind, 7> kDrawOrder = {MeshKind::Capsule, MeshKind::Sphere,   MeshKind::Disc,
                                                MeshKind::Box,     MeshKind::Cylinder, MeshKind::Quad,
                                                MeshKind::Plane};

// Gives the position in kDrawOrder, 0 for Capsule up to 6 for Plane; a kind missing from the list
// would get 7 and sort last.
int OrderOf(MeshKind kind) {
  return static_cast<int>(std::find(kDrawOrder.begin(), kDrawOrder.end(), kind) - kDrawOrder.begin());
}

// How far, in pixels, a drawn round outline may stray from the true one; shadows are soft and pale.
constexpr float kOutlineTolerance = 0.5f;
constexpr float kShadowOutlineTolerance = 1.5f;

// A surface whose bounding sphere looks wider than this (radius over distance) is a backdrop: the
// ground and the layers painted on it. Backdrops are drawn last, the smallest first, so that each
// layer hides the one beneath it from the depth test instead of being shaded over it.
constexpr float kBackdropAngularRadius = 0.25f;

// Returns the radius for a backdrop and 0 for anything else, so one ascending sort puts ordinary
// things first and backdrops after them by size. A radius of 30 at distance 100 exceeds 25 and
// returns 30; at distance 200 the limit is 50 and the result is 0.
float BackdropSize(const InstanceBounds& bounds, const SceneView& view) {
  const float distance = glm::length(bounds.centre - view.cameraPosition);
  return bounds.radius > kBackdropAngularRadius * distance ? bounds.radius : 0.0f;
}

glm::vec3 Centre(const MeshInstance& m) {
  return glm::vec3(m.world[3]);
}

}  // namespace

LightSettings LightSettings::From(const platform::RenderFrame& frame) {
  LightSettings light;
  const float length = glm::length(frame.sunDirection);
  // The lighting needs a unit vector; a direction too short to normalise becomes straight down.
  light.sunDirection = length > 1e-6f ? frame.sunDirection / length : glm::vec3(0, -1, 0);
  light.sunColor = frame.sunColor;
  light.ambient = frame.ambient;
  // Fog takes the horizon's colour, so distant surfaces fade into the sky behind them.
  light.fogColor = frame.sky.horizon;
  light.fogStart = frame.fogStart;
  light.fogEnd = frame.fogEnd;
  light.shadowPlane = frame.shadowPlaneHeight;
  light.shadowColor = frame.shadowColor;
  return light;
}

// Creates GL objects, so a context must be current. Meshes are stored by [detail][kind], using the
// enum values as indices just as DrawRun does.
MeshPass::MeshPass()
    : instances_(MakeBuffer()),
      lit_("mesh", kMeshVertex, kLitFragment),
      shadow_("shadow", kMeshVertex, kShadowFragment) {
  for (int d = 0; d < kMeshDetails; ++d) {
    for (int k = 0; k < kKinds; ++k) {
      meshes_[static_cast<size_t>(d)][static_cast<size_t>(k)] =
          Upload(BuildMesh(static_cast<MeshKind>(k), static_cast<MeshDetail>(d)));
    }
  }
  glBindVertexArray(0);
}

MeshPass::GpuMesh MeshPass::Upload(const MeshGeometry& geometry) {
  GpuMesh mesh;
  mesh.vao = MakeVertexArray();
  mesh.vertices = MakeBuffer();
  mesh.indices = MakeBuffer();
  mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
  glBindVertexArray(mesh.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
               geometry.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while that array is bound; DrawRun
  // then gets the indices by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
               geometry.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, capsuleEnd)));
  // These attributes advance once per instance instead of once per vertex. Their pointers are left
  // to DrawRun because they depend on where a run starts.
  for (GLuint location = 4; location <= 10; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return mesh;
}

// Only neighbours merge, so the list has to be sorted by shape first. `first` is where the list
// begins in the shared instance buffer: with first 10, two equal boxes and a sphere give a run at
// 10 of count 2 and a run at 12 of count 1. With splitEach set, each instance gets its own run.
void MeshPass::AppendRuns(const std::vector<Placed>& sorted, size_t first, bool splitEach,
                          std::vector<Run>& runs) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    const MeshInstance& m = *sorted[i].instance;
    const MeshDetail detail = sorted[i].detail;
    if (!splitEach && !runs.empty() && runs.back().kind == m.kind && runs.back().detail == detail &&
        runs.back().texture == m.texture) {
      ++runs.back().count;
    } else {
      runs.push_back({m.kind, detail, m.texture, first + i, 1});
    }
  }
}

// The entries point into `instances`, which must stay unmoved until Submit has copied their data.
// One instance may land in a visible list, among the casters, in both or in neither.
MeshPass::Placement MeshPass::Place(const std::vector<MeshInstance>& instances, const SceneView& view,
                                    const LightSettings& light) {
  Placement placed;
  const ViewVolume volume(view.viewProjection);
  const bool shadows = light.shadowColor.a > 0.0f;
  for (const MeshInstance& m : instances) {
    const InstanceBounds bounds = BoundsOf(m);
    if (volume.Sees(bounds.centre, bounds.radius)) {
      const MeshDetail detail = ChooseDetail(m.kind, bounds, view, kOutlineTolerance);
      if (m.transparent) {
        placed.transparent.push_back({&m, detail});
      } else {
        placed.opaque.push_back({&m, detail, BackdropSize(bounds, view)});
      }
    }
    if (!shadows || !m.castShadow || m.kind == MeshKind::Plane || m.kind == MeshKind::Quad) continue;
    // Tested apart from the body, because an instance outside the view can still throw its shadow
    // into it.
    const InstanceBounds shadow = ShadowBoundsOf(bounds, light.sunDirection, light.shadowPlane);
    if (volume.Sees(shadow.centre, shadow.radius)) {
      placed.casters.push_back({&m, ChooseDetail(m.kind, bounds, view, kShadowOutlineTolerance)});
    }
  }
  return placed;
}

void MeshPass::Sort(Placement& placed, const SceneView& view) {
  const auto byShape = [](const Placed& a, const Placed& b) {
    if (a.instance->kind != b.instance->kind) return OrderOf(a.instance->kind) < OrderOf(b.instance->kind);
    if (a.detail != b.detail) return a.detail < b.detail;
    return a.instance->texture < b.instance->texture;
  };
  // Ordinary surfaces share backdrop 0 and are therefore grouped by shape, which lets AppendRuns
  // merge them. Backdrops of different size stay apart.
  std::stable_sort(placed.opaque.begin(), placed.opaque.end(), [&byShape](const Placed& a, const Placed& b) {
    if (a.backdrop != b.backdrop) return a.backdrop < b.backdrop;
    return byShape(a, b);
  });
  // Blending needs the farthest first, so depth along the camera's forward axis sorts in
  // descending order. Equal depths keep the order they were submitted in.
  std::stable_sort(placed.transparent.begin(), placed.transparent.end(),
                   [&view](const Placed& a, const Placed& b) {
                     return glm::dot(Centre(*a.instance) - view.cameraPosition, view.cameraForward) >
                            glm::dot(Centre(*b.instance) - view.cameraPosition, view.cameraForward);
                   });
  std::stable_sort(placed.casters.begin(), placed.casters.end(), byShape);
}

void MeshPass::Submit(const std::vector<MeshInstance>& instances, const SceneView& view,
                      const LightSettings& light) {
  Placement placed = Place(instances, view, light);
  Sort(placed, view);
  std::vector<InstanceData>& data = instanceData_;
  data.clear();
  // This order must match the offsets given to AppendRuns below: with 5 opaque and 2 transparent
  // entries, the casters start at 7.
  for (const auto* list : {&placed.opaque, &placed.transparent, &placed.casters}) {
    for (const Placed& p : *list) {
      const MeshInstance& m = *p.instance;
      // The fields follow attribute locations 4 to 10: four matrix columns, colour, texture
      // transform and parameters. The shader reads the last as radius, half length and unlit flag.
      data.push_back({m.world,
                      m.color,
                      m.uvTransform,
                      {m.capsuleRadius, m.capsuleHalfLength, m.unlit ? 1.0f : 0.0f, 0.0f}});
    }
  }
  // AppendRuns adds to what is there and may extend the last run, so leftovers would corrupt the
  // new runs.
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  AppendRuns(placed.opaque, 0, false, opaque_);
  AppendRuns(placed.transparent, placed.opaque.size(), true, transparent_);
  AppendRuns(placed.casters, placed.opaque.size() + placed.transparent.size(), false, casters_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Id());
  FillBuffer(GL_ARRAY_BUFFER, instanceCapacity_, data.data(), data.size() * sizeof(InstanceData));
}

// Sets what both programs have in common and leaves the program in use for the draws that follow.
void MeshPass::SetUniforms(GlProgram& program, const SceneView& view, const LightSettings& light) {
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uSunDirection", light.sunDirection);
  program.Set("uShadowPlane", light.shadowPlane);
  program.Set("uCameraPosition", view.cameraPosition);
}

void MeshPass::DrawRun(const Run& run) {
  const GpuMesh& mesh = meshes_[static_cast<size_t>(run.detail)][static_cast<size_t>(run.kind)];
  glBindVertexArray(mesh.vao.Id());
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind has to
  // come before the loop.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Id());
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const size_t base = run.first * sizeof(InstanceData);
  // The draw call takes no starting instance, so the run's offset goes into the pointers instead.
  // Column 4, the colour, lies 4 * 16 = 64 bytes into each instance.
  for (GLuint column = 0; column < 7; ++column) {
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(run.count));
  ++drawCalls_;
  triangles_ += static_cast<long>(mesh.indexCount / 3) * static_cast<long>(run.count);
}

void MeshPass::DrawOpaque(const SceneView& view, const LightSettings& light, const TextureLibrary& textures) {
  drawCalls_ = 0;
  triangles_ = 0;
  SetUniforms(lit_, view, light);
  // Uniforms stay with the program. DrawTransparent does not set the colours, fog or texture unit
  // again and relies on the values given here.
  lit_.Set("uSunColor", glm::vec3(light.sunColor));
  lit_.Set("uAmbient", glm::vec3(light.ambient));
  lit_.Set("uFogColor", glm::vec3(light.fogColor));
  lit_.Set("uFog", glm::vec2(light.fogStart, light.fogEnd));
  lit_.Set("uShadow", 0);
  lit_.Set("uTexture", 0);
  // Texels under half alpha are discarded, so cut-out areas write neither colour nor depth.
  lit_.Set("uAlphaCutoff", 0.5f);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The other two passes write no depth, so this one has to lay it down for them.
  glDepthMask(GL_TRUE);
  for (const Run& run : opaque_) {
    textures.Bind(run.texture, 0);
    // Flat shapes are seen from both sides.
    if (run.kind == MeshKind::Plane || run.kind == MeshKind::Quad) glDisable(GL_CULL_FACE);
    DrawRun(run);
    // Restored after each run, so that a flat shape does not leave culling off for a solid one
    // after it.
    glEnable(GL_CULL_FACE);
  }
  // DrawTransparent does not touch culling and depends on finding it off to show flat shapes from
  // both sides.
  glDisable(GL_CULL_FACE);
}

void MeshPass::DrawShadows(const SceneView& view, const LightSettings& light) {
  if (casters_.empty() || light.shadowColor.a <= 0.0f) return;
  SetUniforms(shadow_, view, light);
  shadow_.Set("uShadow", 1);
  shadow_.Set("uShadowColor", light.shadowColor);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  // A pixel is drawn only while its stencil value is 0, and drawing raises it to 1, so overlapping
  // shadows darken it once. Without this, two shadows of alpha 0.4 would blend to 1 - 0.6 * 0.6 =
  // 0.64. The stencil has to be cleared to 0 before each frame's shadows.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  // Flattened along the sun, the faces a shape turns to the sun cover its whole shadow and face up;
  // the faces turned away land on the same spot facing down, and need not be drawn.
  glEnable(GL_CULL_FACE);
  for (const Run& run : casters_) DrawRun(run);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void MeshPass::DrawTransparent(const SceneView& view, const LightSettings& light,
                               const TextureLibrary& textures) {
  if (transparent_.empty()) return;
  SetUniforms(lit_, view, light);
  lit_.Set("uShadow", 0);
  // Alpha is not below 0, so even the faintest fragments are kept and blended.
  lit_.Set("uAlphaCutoff", 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Sorting by centre can misplace surfaces that overlap in depth; with no depth written, the
  // nearer one cannot blot out a farther one drawn after it.
  glDepthMask(GL_FALSE);
  for (const Run& run : transparent_) {
    textures.Bind(run.texture, 0);
    DrawRun(run);
  }
  // Depth writes go back on because glClear obeys this mask too, and a later depth clear would
  // otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace render
