/*
 * Loads font files and answers glyph lookups, measurements and distance field requests through
 * stb_truetype. AddFont maps a file and caches its scales; the order of those calls sets the
 * fallback order, and the first font also supplies the line measures. Find turns a code point into
 * a GlyphKey, which Metrics, Kerning and Bake then take. This define makes the stb header emit its
 * function bodies, so it must come before the include and appear in one source file of the program
 * only.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "render/FontLibrary.hpp"

#include <stb_truetype.h>

#include <utility>

#include "render/MappedFile.hpp"

namespace render {

// `info` keeps a pointer into the bytes of `data`, so both live and die together, and the library
// holds each Font by pointer so that its address stays fixed when the list grows.
struct FontLibrary::Font {
  explicit Font(MappedFile file) : data(std::move(file)) {}
  MappedFile data;  // stb_truetype reads the font in place
  stbtt_fontinfo info{};
  float emScale = 1.0f;    // font units to ems
  float bakeScale = 1.0f;  // font units to baked pixels
  std::string family;      // the English family name of its name table
};

namespace {

// The English family name (name 1) of the font's name table; empty when it has none.
std::string FamilyName(const stbtt_fontinfo& info) {
  int length = 0;
  const char* utf16 = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                              STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
  std::string name;
  // The name is big-endian UTF-16 with its length in bytes: 00 44 00 65 yields "De". Units with a
  // non-zero high byte are dropped.
  for (int i = 0; utf16 != nullptr && i + 1 < length; i += 2) {
    if (utf16[i] == 0) name.push_back(utf16[i + 1]);  // the family names we look for are ASCII
  }
  return name;
}

}  // namespace

// Defined here because destroying the list of unique_ptr needs the complete Font type, which the
// header only declares.
FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::DefaultFontPaths() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

bool FontLibrary::AddFont(const std::string& path) {
  std::optional<MappedFile> file = MappedFile::Open(path);
  if (!file) return false;
  auto font = std::make_unique<Font>(std::move(*file));
  const unsigned char* bytes = font->data.Bytes().data();
  // A plain font file gives offset 0, a collection the offset of its first face, and unrecognised
  // data a negative value.
  const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || stbtt_InitFont(&font->info, bytes, offset) == 0) return false;
  // With 2048 units per em, emScale is 1/2048 and bakeScale 48/2048, so an advance of 1024 units
  // is 0.5 em or 24 baked pixels.
  font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
  font->bakeScale = font->emScale * kBakeEm;
  font->family = FamilyName(font->info);
  fonts_.push_back(std::move(font));
  return true;
}

int FontLibrary::FontIndex(std::string_view family) const {
  // Without this check an empty request would match a font whose name table gave no family.
  if (family.empty()) return -1;
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i]->family == family) return static_cast<int>(i);
  }
  return -1;
}

GlyphKey FontLibrary::Find(char32_t codePoint, int preferred) const {
  if (preferred >= 0 && static_cast<size_t>(preferred) < fonts_.size()) {
    const int glyph = stbtt_FindGlyphIndex(&fonts_[preferred]->info, static_cast<int>(codePoint));
    // Glyph 0 means the font lacks the character, so the search goes on.
    if (glyph != 0) return {static_cast<std::uint16_t>(preferred), static_cast<std::uint32_t>(glyph)};
  }
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const int glyph = stbtt_FindGlyphIndex(&fonts_[i]->info, static_cast<int>(codePoint));
    if (glyph != 0) return {static_cast<std::uint16_t>(i), static_cast<std::uint32_t>(glyph)};
  }
  // Also returned when no font is loaded; Metrics and Bake check the font index and then give
  // empty results.
  return {0, 0};
}

bool FontLibrary::Has(char32_t codePoint) const {
  for (const auto& font : fonts_) {
    if (stbtt_FindGlyphIndex(&font->info, static_cast<int>(codePoint)) != 0) return true;
  }
  return false;
}

GlyphMetrics FontLibrary::Metrics(GlyphKey key) const {
  GlyphMetrics metrics;
  if (key.font >= fonts_.size()) return metrics;
  const Font& font = *fonts_[key.font];
  const int glyph = static_cast<int>(key.glyph);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &bearing);
  metrics.advance = static_cast<float>(advance) * font.emScale;
  // The advance is already set, so a space still moves the pen although it has no bitmap.
  if (stbtt_IsGlyphEmpty(&font.info, glyph)) return metrics;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font.info, glyph, font.bakeScale, font.bakeScale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return metrics;
  // Scale and padding must match those in Bake, or the quad would not fit its field. A box from x
  // 2 to 26 starts at (2 - 8) / 48 = -0.125 em and is (24 + 16) / 48 = 0.833 em wide.
  metrics.bitmapOffset =
      glm::vec2(static_cast<float>(x0 - kPadding), static_cast<float>(y0 - kPadding)) / kBakeEm;
  metrics.bitmapSize =
      glm::vec2(static_cast<float>(x1 - x0 + 2 * kPadding), static_cast<float>(y1 - y0 + 2 * kPadding)) /
      kBakeEm;
  return metrics;
}

float FontLibrary::Kerning(GlyphKey left, GlyphKey right) const {
  if (left.font != right.font || left.font >= fonts_.size()) return 0.0f;
  const Font& font = *fonts_[left.font];
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&font.info, static_cast<int>(left.glyph),
                                                      static_cast<int>(right.glyph))) *
         font.emScale;
}

DistanceField FontLibrary::Bake(GlyphKey key) const {
  DistanceField field;
  if (key.font >= fonts_.size()) return field;
  const Font& font = *fonts_[key.font];
  int xoff = 0, yoff = 0;
  // Values fall by 16 per pixel from 128 on the outline and so reach 0 after 8 pixels, exactly the
  // padding. Changing one of these constants means checking the others.
  unsigned char* values = stbtt_GetGlyphSDF(&font.info, font.bakeScale, static_cast<int>(key.glyph), kPadding,
                                            static_cast<unsigned char>(kOnEdge), kValuePerPixel, &field.width,
                                            &field.height, &xoff, &yoff);
  // A blank glyph has no field, so the result is empty.
  if (values == nullptr) return {};
  field.values.assign(values, values + static_cast<size_t>(field.width) * static_cast<size_t>(field.height));
  stbtt_FreeSDF(values, nullptr);
  return field;
}

// The fallback value gives layout a usable line height before any font is loaded.
float FontLibrary::Ascent() const {
  if (fonts_.empty()) return 0.8f;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&fonts_[0]->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * fonts_[0]->emScale;
}

float FontLibrary::Descent() const {
  if (fonts_.empty()) return -0.2f;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&fonts_[0]->info, &ascent, &descent, &gap);
  return static_cast<float>(descent) * fonts_[0]->emScale;
}

float FontLibrary::LineGap() const {
  if (fonts_.empty()) return 0.0f;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&fonts_[0]->info, &ascent, &descent, &gap);
  return static_cast<float>(gap) * fonts_[0]->emScale;
}

}  // namespace render
