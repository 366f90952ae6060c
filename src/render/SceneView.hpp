#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/CameraMath.hpp"
#include "platform/render/RenderFrame.hpp"

namespace render {

// What every world pass needs to know about the camera and the light of the frame being drawn.
struct SceneView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  glm::ivec2 screen{540, 960};
  // Screen pixels covered by one world unit seen straight on at a distance of one unit.
  float pixelsPerUnitAtUnitDepth = 831.4f;

  static SceneView From(const platform::RenderFrame& frame) {
    SceneView view;
    view.viewProjection = platform::ViewProjection(frame.camera, frame.screen);
    view.cameraPosition = frame.camera.position;
    view.cameraRight = platform::CameraRight(frame.camera);
    view.cameraUp = platform::CameraUp(frame.camera);
    view.cameraForward = platform::CameraForward(frame.camera);
    view.screen = frame.screen;
    view.pixelsPerUnitAtUnitDepth = platform::ProjectionMatrix(frame.camera, frame.screen)[1][1] * 0.5f *
                                    static_cast<float>(frame.screen.y);
    return view;
  }
};

}  // namespace render
