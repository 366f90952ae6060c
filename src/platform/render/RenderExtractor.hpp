#pragma once

#include "platform/render/RenderFrame.hpp"

namespace platform {

class Scene;

// Fills the world part of a render snapshot from a scene's render components:
// - the camera from Camera::Main() (the default camera when there is none), the screen size from the
//   engine's input, the sky from the first Skybox, the sun, ambient, fog and shadow settings from the
//   first Light (RenderFrame's defaults without one);
// - meshes, figures, lines, trails, particles and 3D texts from every active, enabled render
//   component, in hierarchy order, with world matrices from their transforms; a mesh under a
//   figure's hand is drawn as that figure's held mesh.
// The UI lists (uiRects, uiTexts) are left as they are: the UI toolkit fills them.
class RenderExtractor {
 public:
  static void Extract(Scene& scene, RenderFrame& frame);
};

}  // namespace platform
