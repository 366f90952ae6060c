#pragma once

// Text of the UI and of the world, drawn from distance-field glyphs in one atlas page. Each frame
// all texts are laid out first, then the glyphs they use are made sure to be in the atlas.

#include <string>
#include <vector>

#include "platform/render/RenderFrame.hpp"
#include "render/FontLibrary.hpp"
#include "render/GlObject.hpp"
#include "render/GlProgram.hpp"
#include "render/GlyphAtlas.hpp"
#include "render/SceneView.hpp"
#include "render/StreamBuffer.hpp"

namespace render {

class TextPass {
 public:
  explicit TextPass(const std::vector<std::string>& fontPaths);

  // Lays out the frame's world texts and the UI texts (in their drawing order).
  void Prepare(const std::vector<platform::RenderText3D>& worldTexts,
               const std::vector<const platform::UiText*>& uiTexts, const SceneView& view);
  void DrawWorld(const SceneView& view);
  // Draws UI texts [first, first + count) of the order given to Prepare.
  void DrawUi(size_t first, size_t count, glm::ivec2 screen);

  const FontLibrary& Fonts() const { return fonts_; }
  const GlyphAtlas& Atlas() const { return atlas_; }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 outlineColor;
    glm::vec2 edges;  // field values of the fill's edge and of the outline's outer edge
  };
  struct PendingQuad {
    GlyphKey key;
    Vertex corners[4];  // uv filled in once the glyph has its place in the atlas
  };

  void AddUiText(const platform::UiText& text);
  void AddWorldText(const platform::RenderText3D& text, const SceneView& view);
  void ResolveGlyphs();
  void Upload();

  FontLibrary fonts_;
  GlyphAtlas atlas_;
  GlTexture atlasTexture_;
  GlProgram program_;
  StreamBuffer buffer_;
  std::vector<PendingQuad> quads_;
  std::vector<Vertex> vertices_;  // this frame's, kept for the next one's room
  std::vector<std::uint32_t> indices_;
  size_t worldQuads_ = 0;
  std::vector<size_t> uiFirstQuad_;  // per UI text, plus one past the end
};

}  // namespace render
