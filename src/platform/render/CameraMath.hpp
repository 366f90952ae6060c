#pragma once

// World <-> screen projection of a RenderCamera. The renderer draws with exactly these matrices, so
// the game's picking and screen-space UI placed over world points agree with what is drawn.
// Screen points are game-screen pixels, origin top-left, y down.

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/RenderFrame.hpp"

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

inline glm::vec3 CameraForward(const RenderCamera& camera) {
  return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

inline glm::vec3 CameraUp(const RenderCamera& camera) {
  return camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}

inline glm::vec3 CameraRight(const RenderCamera& camera) {
  return camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}

// World to view space: the camera at the origin looking up +z, +y up, +x right (left-handed).
inline glm::mat4 ViewMatrix(const RenderCamera& camera) {
  return glm::lookAtLH(camera.position, camera.position + CameraForward(camera), CameraUp(camera));
}

// View to clip space for a screen of the given size (OpenGL depth range -1..1).
inline glm::mat4 ProjectionMatrix(const RenderCamera& camera, glm::ivec2 screen) {
  const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
  return glm::perspectiveLH_NO(glm::radians(camera.verticalFov), aspect, camera.nearPlane, camera.farPlane);
}

inline glm::mat4 ViewProjection(const RenderCamera& camera, glm::ivec2 screen) {
  return ProjectionMatrix(camera, screen) * ViewMatrix(camera);
}

// (x, y) in screen pixels and z = the point's distance in front of the camera along its forward
// axis. A point behind the camera has z <= 0 and its x, y are not meaningful.
inline glm::vec3 WorldToScreen(const RenderCamera& camera, glm::ivec2 screen, const glm::vec3& world) {
  const glm::vec4 view = ViewMatrix(camera) * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(camera, screen) * view;
  if (clip.w <= 0.0f) return {0.0f, 0.0f, view.z};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.x),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(screen.y), view.z};
}

// The inverse of WorldToScreen: the world point at pixel (x, y) and distance z in front of the camera.
inline glm::vec3 ScreenToWorld(const RenderCamera& camera, glm::ivec2 screen, const glm::vec3& point) {
  const float ndcX = point.x / static_cast<float>(screen.x) * 2.0f - 1.0f;
  const float ndcY = 1.0f - point.y / static_cast<float>(screen.y) * 2.0f;
  const glm::mat4 projection = ProjectionMatrix(camera, screen);
  // perspectiveLH: x_clip = p00 * x, y_clip = p11 * y, w = z.
  const glm::vec3 view(ndcX * point.z / projection[0][0], ndcY * point.z / projection[1][1], point.z);
  return camera.position + camera.rotation * view;
}

// The ray from the camera through pixel (x, y); it starts on the near plane.
inline Ray ScreenToRay(const RenderCamera& camera, glm::ivec2 screen, const glm::vec2& pixel) {
  const glm::vec3 nearPoint = ScreenToWorld(camera, screen, {pixel, camera.nearPlane});
  const glm::vec3 farPoint = ScreenToWorld(camera, screen, {pixel, camera.nearPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace platform
