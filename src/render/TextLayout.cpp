/*
 * Lays out UTF-8 text as positioned glyph quads. LayoutText decodes the text and splits it at
 * newlines; Shape gives each glyph a font and an advance, and Wrap cuts the paragraph into lines
 * no wider than the limit where it can. Only then are quads placed, since alignment needs the
 * finished line widths and, without a limit, the widest of them.
 */
#include "render/TextLayout.hpp"

#include <algorithm>

#include "render/Utf8.hpp"

namespace render {
namespace {

struct Glyph {
  char32_t codePoint;
  GlyphKey key;
  float advance;  // pixels, kerning with the previous glyph included
};

struct Line {
  std::vector<Glyph> glyphs;
  float width = 0.0f;
};

bool IsWide(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A line may break after glyph i when it is a space, or before or after a wide character.
bool BreakAfter(const std::vector<Glyph>& glyphs, size_t i) {
  if (glyphs[i].codePoint == U' ') return true;
  return i + 1 < glyphs.size() && (IsWide(glyphs[i].codePoint) || IsWide(glyphs[i + 1].codePoint));
}

float Width(const std::vector<Glyph>& glyphs, size_t from, size_t to) {
  float width = 0.0f;
  for (size_t i = from; i < to; ++i) width += glyphs[i].advance;
  return width;
}

// Width without trailing spaces.
float VisibleWidth(const std::vector<Glyph>& glyphs) {
  size_t end = glyphs.size();
  while (end > 0 && glyphs[end - 1].codePoint == U' ') --end;
  return Width(glyphs, 0, end);
}

std::vector<Glyph> Shape(const FontLibrary& fonts, std::u32string_view text, float fontSize,
                         int preferredFont) {
  std::vector<Glyph> glyphs;
  for (const char32_t cp : text) {
    const GlyphKey key = fonts.Find(cp, preferredFont);
    float advance = fonts.Metrics(key).advance * fontSize;
    // Kerning is charged to the later glyph of the pair, so a line's width is a plain sum of
    // advances.
    if (!glyphs.empty()) advance += fonts.Kerning(glyphs.back().key, key) * fontSize;
    glyphs.push_back({cp, key, advance});
  }
  return glyphs;
}

// Greedy wrapping of one paragraph (no '\n' inside).
void Wrap(std::vector<Glyph> glyphs, float maxWidth, std::vector<Line>& lines) {
  // Each pass takes one line off the front. With glyphs 10 wide and a limit of 35, "ab cd"
  // overflows at c, the last break is after the space, and the lines are "ab " and "cd" with a
  // visible width of 20 each.
  while (!glyphs.empty()) {
    size_t lastBreak = 0;  // count of glyphs up to the last break opportunity that fits
    size_t fitting = 0;
    float width = 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      width += glyphs[i].advance;
      // A limit of 0 or less turns wrapping off, and a space never overflows, so spaces may hang
      // past the edge.
      const bool overflow = maxWidth > 0.0f && width > maxWidth && glyphs[i].codePoint != U' ';
      // The first glyph is accepted even if it is too wide; otherwise nothing would be taken and
      // the loop would not end.
      if (overflow && i > 0) break;
      fitting = i + 1;
      if (BreakAfter(glyphs, i)) lastBreak = i + 1;
    }
    // Takes everything if it fits, else up to the last break, else cuts inside the word: "abcdef"
    // in the example above gives "abc" and "def".
    size_t take = fitting == glyphs.size() ? fitting : (lastBreak > 0 ? lastBreak : fitting);
    std::vector<Glyph> head(glyphs.begin(), glyphs.begin() + static_cast<std::ptrdiff_t>(take));
    glyphs.erase(glyphs.begin(), glyphs.begin() + static_cast<std::ptrdiff_t>(take));
    while (!glyphs.empty() && glyphs.front().codePoint == U' ') glyphs.erase(glyphs.begin());
    const float lineWidth = VisibleWidth(head);
    lines.push_back({std::move(head), lineWidth});
  }
}

}  // namespace

float LineHeight(const FontLibrary& fonts, float fontSize) {
  // Descent is subtracted, so it counts as negative below the baseline.
  return (fonts.Ascent() - fonts.Descent() + fonts.LineGap()) * fontSize;
}

TextBlock LayoutText(const FontLibrary& fonts, std::string_view utf8, float fontSize, float maxWidth,
                     platform::UiAlign align, int preferredFont) {
  TextBlock block;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<Line> lines;
  size_t start = 0;
  // The <= lets an empty text produce one empty line and "a\n" produce two.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    const std::u32string_view paragraph(text.data() + start, end - start);
    if (paragraph.empty()) {
      lines.push_back({});
    } else {
      Wrap(Shape(fonts, paragraph, fontSize, preferredFont), maxWidth, lines);
    }
    start = end + 1;
  }
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  const float boxWidth = maxWidth > 0.0f ? maxWidth : widest;
  const float lineHeight = LineHeight(fonts, fontSize);
  const float ascent = fonts.Ascent() * fontSize;
  for (size_t row = 0; row < lines.size(); ++row) {
    const Line& line = lines[row];
    float pen = 0.0f;
    if (align == platform::UiAlign::Centre) pen = (boxWidth - line.width) * 0.5f;
    if (align == platform::UiAlign::Right) pen = boxWidth - line.width;
    const float baseline = ascent + lineHeight * static_cast<float>(row);
    for (const Glyph& glyph : line.glyphs) {
      const GlyphMetrics metrics = fonts.Metrics(glyph.key);
      // Moves the pen before the glyph is placed: an advance of 9.5 against a plain 10 shifts it
      // by -0.5, and the full 10 follows after drawing.
      pen += glyph.advance - metrics.advance * fontSize;  // the kerning part
      // Glyphs without a bitmap add no quad but still move the pen.
      if (metrics.bitmapSize.x > 0.0f) {
        const glm::vec2 min(pen + metrics.bitmapOffset.x * fontSize,
                            baseline + metrics.bitmapOffset.y * fontSize);
        block.quads.push_back({glyph.key, min, min + metrics.bitmapSize * fontSize});
      }
      pen += metrics.advance * fontSize;
    }
  }
  block.lineCount = static_cast<int>(lines.size());
  // The gap lies between lines, so the last one's is taken off: three lines of height 20 with a
  // gap of 2 make 58.
  block.size = {boxWidth, lineHeight * static_cast<float>(lines.size()) - fonts.LineGap() * fontSize};
  return block;
}

}  // namespace render
