#pragma once

// Screen rectangles of the UI: colours, fill amounts and the built-in sprites, each drawn
// procedurally (smooth edges at any size), and the pictures of the data folder.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.hpp"
#include "render/GlProgram.hpp"
#include "render/PictureTextures.hpp"
#include "render/StreamBuffer.hpp"

namespace render {

// The sprite's number in the UI shader; 0 (a plain rectangle) for unknown names.
int UiSpriteId(std::string_view name);

class UiPass {
 public:
  UiPass();
  // Builds the rects in drawing order; Draw then draws a range of them.
  void Prepare(const std::vector<const platform::UiRect*>& rects);
  void Draw(size_t first, size_t count, glm::ivec2 screen);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;  // sprite, fill method, fill amount, corner radius
    glm::vec2 size;
  };
  GlProgram& Program(int sprite);

  std::map<int, GlProgram> programs_;  // one per sprite, made when first drawn
  StreamBuffer buffer_;
  PictureTextures pictureTextures_;
  std::vector<int> sprites_;
  std::vector<std::shared_ptr<const platform::Picture>> pictures_;  // null: a sprite
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace render
