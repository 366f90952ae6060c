#pragma once

#include "platform/render/RenderFrame.hpp"
#include "render/GlObject.hpp"
#include "render/GlProgram.hpp"
#include "render/SceneView.hpp"

namespace render {

// The sky gradient with a soft glow around the sun, drawn behind everything (at the far plane,
// where nothing else was drawn).
class SkyPass {
 public:
  SkyPass();
  void Draw(const SceneView& view, const platform::Skybox& sky, const glm::vec3& sunDirection,
            const platform::Color& sunColor);

 private:
  GlVertexArray vao_;
  GlProgram program_;
};

}  // namespace render
