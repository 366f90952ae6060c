#pragma once

// The fonts the game writes with, read through stb_truetype: a main font and fallbacks tried in
// order for code points the main one lacks (Chinese). Glyphs are baked as signed distance fields
// so one bitmap serves every size, bold and outlines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace render {

struct GlyphKey {
  std::uint16_t font = 0;
  std::uint32_t glyph = 0;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const { return (static_cast<size_t>(k.font) << 32) ^ k.glyph; }
};

// Glyph measures in ems (multiply by the font size in pixels). y grows downwards from the baseline.
struct GlyphMetrics {
  float advance = 0.0f;
  glm::vec2 bitmapOffset{0.0f};  // top-left of the distance field relative to the pen on the baseline
  glm::vec2 bitmapSize{0.0f};    // 0 for blank glyphs (space)
};

struct DistanceField {
  int width = 0, height = 0;
  std::vector<std::uint8_t> values;  // 128 on the outline, larger inside
};

class FontLibrary {
 public:
  static constexpr float kBakeEm = 48.0f;         // em size in pixels the fields are baked at
  static constexpr int kPadding = 8;              // field pixels around each glyph
  static constexpr float kOnEdge = 128.0f;        // field value on the outline
  static constexpr float kValuePerPixel = 16.0f;  // field value change per baked pixel

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The fonts installed with the game's packages: DejaVu Sans, then WenQuanYi Micro Hei.
  static std::vector<std::string> DefaultFontPaths();

  // Adds a font file (TrueType or the first face of a collection). False when it cannot be read.
  bool AddFont(const std::string& path);
  size_t FontCount() const { return fonts_.size(); }

  // The first font that has a glyph for the code point, trying font `preferred` (an index) first;
  // glyph 0 (the box) of the main font if none.
  GlyphKey Find(char32_t codePoint, int preferred = -1) const;
  // The index of the font of that family ("WenQuanYi Micro Hei"); -1 when none is loaded.
  int FontIndex(std::string_view family) const;
  bool Has(char32_t codePoint) const;
  GlyphMetrics Metrics(GlyphKey key) const;
  float Kerning(GlyphKey left, GlyphKey right) const;  // ems; 0 across fonts
  DistanceField Bake(GlyphKey key) const;

  // Line measures of the main font, in ems.
  float Ascent() const;
  float Descent() const;  // negative
  float LineGap() const;

 private:
  struct Font;
  std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace render
