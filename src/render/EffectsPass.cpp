/*
 * Turns a frame's lines, trails and particles into one shared vertex and index list, then draws it
 * with blending. Draw rebuilds the geometry and a list of runs, each a stretch of indices with one
 * texture and one blend mode, uploads everything once and issues one draw call per run. Runs keep
 * the order of appending: lines, trails, ordinary particles, then additive ones.
 */
#include "render/EffectsPass.hpp"

#include <cstddef>

namespace render {
namespace {

// There is no model matrix, because the positions are already in world space.
constexpr const char* kEffectsVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog rises from 0 at uFog.x to 1 at uFog.y; the max avoids dividing by zero when both are equal.
// Additive colour is faded out through alpha instead of mixed with the fog colour, which would
// brighten the scene behind it. With fog 0.5, an alpha of 0.8 becomes 0.4.
constexpr const char* kEffectsFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uAdditive;
out vec4 outColor;
void main() {
  vec4 color = vColor * texture(uTexture, vUv);
  float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  if (uAdditive == 1) color.a *= 1.0 - fog;
  else color.rgb = mix(color.rgb, uFogColor, fog);
  outColor = color;
}
)";

}  // namespace

// Each entry gives location, component count and offset, and must match the layout lines of the
// vertex shader.
EffectsPass::EffectsPass()
    : program_("effects", kEffectsVertex, kEffectsFragment),
      buffer_(sizeof(WorldVertex), {{0, 3, offsetof(WorldVertex, position)},
                                    {1, 2, offsetof(WorldVertex, uv)},
                                    {2, 4, offsetof(WorldVertex, color)}}) {}

// Call this right after appending, with the index count from before. If the list grew from 60 to
// 90, the run covers 30 indices from 60. Only the last run can be extended, since its indices end
// exactly where the new ones begin.
void EffectsPass::AddRun(int texture, bool additive, size_t indicesBefore) {
  const size_t count = geometry_.indices.size() - indicesBefore;
  if (count == 0) return;
  if (!runs_.empty() && runs_.back().texture == texture && runs_.back().additive == additive) {
    runs_.back().indexCount += count;
  } else {
    runs_.push_back({texture, additive, indicesBefore, count});
  }
}

void EffectsPass::Draw(const platform::RenderFrame& frame, const SceneView& view, const LightSettings& light,
                       const TextureLibrary& textures) {
  drawCalls_ = 0;
  geometry_.Clear();
  runs_.clear();
  for (const platform::RenderLine& line : frame.lines) {
    const size_t before = geometry_.indices.size();
    AppendLine(line, view.cameraPosition, geometry_);
    AddRun(textures.Find(line.material.texture), false, before);
  }
  for (const platform::RenderTrail& trail : frame.trails) {
    const size_t before = geometry_.indices.size();
    AppendTrail(trail, view.cameraPosition, geometry_);
    AddRun(0, false, before);
  }
  const int soft = textures.Find("soft");
  // Two passes over the particles group them by blend mode, so they need at most two runs.
  for (const bool additive : {false, true}) {
    const size_t before = geometry_.indices.size();
    for (const platform::RenderParticle& p : frame.particles) {
      if (p.additive != additive) continue;
      AppendBillboard(p.position, p.size, p.rotation, p.color, view.cameraRight, view.cameraUp, geometry_);
    }
    AddRun(soft, additive, before);
  }
  if (runs_.empty()) return;

  buffer_.Upload(geometry_.vertices, geometry_.indices);
  program_.Use();
  program_.Set("uViewProjection", view.viewProjection);
  program_.Set("uCameraPosition", view.cameraPosition);
  program_.Set("uFogColor", glm::vec3(light.fogColor));
  program_.Set("uFog", glm::vec2(light.fogStart, light.fogEnd));
  program_.Set("uTexture", 0);
  glEnable(GL_BLEND);
  // Blended surfaces must not write depth, or they would hide effects drawn later behind them. The
  // mask is restored below, since it would also block depth clears.
  glDepthMask(GL_FALSE);
  for (const Run& run : runs_) {
    textures.Bind(run.texture, 0);
    program_.Set("uAdditive", run.additive ? 1 : 0);
    if (run.additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    buffer_.Draw(run.firstIndex, run.indexCount);
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace render
