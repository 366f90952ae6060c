/*
 * Draws the sky as one oversized triangle at the far plane, coloured per pixel from the view
 * direction. The vertex shader makes the corners from gl_VertexID, so the vertex array holds no
 * attributes and is bound only because the core profile requires one. Draw sets the uniforms,
 * changes the depth state for its single call and then puts back GL_LESS and depth writes.
 */
#include "render/SkyPass.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace render {
namespace {

// The far point under each pixel is unprojected per vertex: in homogeneous coordinates it varies
// linearly across the screen, so interpolating it is exact and the pixels skip the matrix.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Exponents below 1 make the colour leave the horizon quickly. uSunDirection points the way the
// light travels, hence the minus. Repeated squaring takes sun8 to the 8th power, and its cube
// gives the 24th for the wide glow around the narrow 900th-power disc.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
  vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
  float y = direction.y;
  vec3 rgb = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.55)) : mix(uHorizon, uBottom, pow(-y, 0.35));
  float sun = max(dot(direction, -uSunDirection), 0.0);
  float sun8 = sun * sun;
  sun8 *= sun8;
  sun8 *= sun8;
  rgb += uSunColor * (pow(sun, 900.0) * 0.9 + sun8 * sun8 * sun8 * 0.18);
  outColor = vec4(rgb, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : vao_(MakeVertexArray()), program_("sky", kSkyVertex, kSkyFragment) {}

void SkyPass::Draw(const SceneView& view, const platform::Skybox& sky, const glm::vec3& sunDirection,
                   const platform::Color& sunColor) {
  program_.Use();
  program_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  program_.Set("uCameraPosition", view.cameraPosition);
  program_.Set("uTop", glm::vec3(sky.top));
  program_.Set("uHorizon", glm::vec3(sky.horizon));
  program_.Set("uBottom", glm::vec3(sky.bottom));
  program_.Set("uSunDirection", sunDirection);
  program_.Set("uSunColor", glm::vec3(sunColor));
  // The triangle's depth is exactly 1.0, which GL_LESS would reject against a buffer cleared to
  // 1.0.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_.Id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace render
