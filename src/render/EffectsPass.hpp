#pragma once

// Blended, unlit world effects drawn after the solid scene: lines (aim line), trails and particles.

#include <vector>

#include "platform/render/RenderFrame.hpp"
#include "render/GlProgram.hpp"
#include "render/MeshPass.hpp"
#include "render/RibbonBuilder.hpp"
#include "render/SceneView.hpp"
#include "render/StreamBuffer.hpp"
#include "render/TextureLibrary.hpp"

namespace render {

class EffectsPass {
 public:
  EffectsPass();
  void Draw(const platform::RenderFrame& frame, const SceneView& view, const LightSettings& light,
            const TextureLibrary& textures);
  int DrawCalls() const { return drawCalls_; }

 private:
  struct Run {
    int texture;
    bool additive;
    size_t firstIndex, indexCount;
  };
  void AddRun(int texture, bool additive, size_t indicesBefore);

  GlProgram program_;
  StreamBuffer buffer_;
  WorldGeometry geometry_;
  std::vector<Run> runs_;
  int drawCalls_ = 0;
};

}  // namespace render
