#pragma once

// Lays out a UTF-8 string in lines: wraps at spaces (and between Chinese characters) to a width,
// aligns the lines, and gives a quad per visible glyph. Units are pixels of the given font size,
// origin at the top-left of the text block, y down.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.hpp"
#include "render/FontLibrary.hpp"

namespace render {

struct GlyphQuad {
  GlyphKey key;
  glm::vec2 min{0.0f}, max{0.0f};
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  glm::vec2 size{0.0f};  // width of the widest line (or the wrap width when aligned to one), total height
  int lineCount = 0;
};

// maxWidth <= 0 means no wrapping; lines are then aligned within the widest line. Glyphs come from
// font `preferredFont` (an index of `fonts`) where it has them.
TextBlock LayoutText(const FontLibrary& fonts, std::string_view utf8, float fontSize, float maxWidth,
                     platform::UiAlign align, int preferredFont = -1);

float LineHeight(const FontLibrary& fonts, float fontSize);

}  // namespace render
