#pragma once

// The off-screen picture the renderer draws into: colour, depth and stencil at the game-screen size,
// optionally multisampled and resolved into a plain colour texture that can be shown or read back.

#include <glm/vec2.hpp>

#include "render/GlObject.hpp"

namespace render {

class RenderTarget {
 public:
  RenderTarget() = default;
  // Re-creates the buffers when the size or sample count changed.
  void Ensure(glm::ivec2 size, int samples);

  void BindForDrawing() const;
  // Resolves multisampling (when used) into the colour texture.
  void Resolve() const;
  // The framebuffer holding the finished picture.
  GLuint ResolvedFramebuffer() const { return resolved_.Id(); }
  glm::ivec2 Size() const { return size_; }
  int Samples() const { return samples_; }

 private:
  glm::ivec2 size_{0};
  int samples_ = -1;
  GlFramebuffer resolved_;
  GlTexture colourTexture_;
  GlRenderbuffer depthStencil_;
  GlFramebuffer multisampled_;
  GlRenderbuffer multisampledColour_;
  GlRenderbuffer multisampledDepth_;
};

}  // namespace render
