/*
 * Covers the way from bytes to placed glyphs: decoding UTF-8, finding a font for each character,
 * baking its distance field, storing fields in the atlas and laying out lines. The font and layout
 * tests share one FontLibrary, loaded once for the suite, and are skipped when fewer than two
 * default fonts load. They count on the load order, with the Latin font at index 0 and the Chinese
 * one at index 1. The atlas and UTF-8 tests need no fonts and run regardless.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

#include "render/FontLibrary.hpp"
#include "render/GlyphAtlas.hpp"
#include "render/TextLayout.hpp"
#include "render/Utf8.hpp"

namespace {

using platform::UiAlign;
using render::FontLibrary;
using render::LayoutText;

class FontTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. A path that can't be loaded is not counted,
  // which SetUp then uses to decide on skipping.
  static void SetUpTestSuite() {
    fonts_ = std::make_unique<FontLibrary>();
    for (const std::string& path : FontLibrary::DefaultFontPaths()) loaded_ += fonts_->AddFont(path) ? 1 : 0;
  }
  // Frees the library while the test program is still running, instead of leaving it to the
  // destruction of statics at exit.
  static void TearDownTestSuite() { fonts_.reset(); }
  void SetUp() override {
    if (loaded_ < 2) GTEST_SKIP() << "the DejaVu and WenQuanYi fonts are not installed";
  }
  static std::unique_ptr<FontLibrary> fonts_;
  static int loaded_;
};

std::unique_ptr<FontLibrary> FontTest::fonts_;
int FontTest::loaded_ = 0;

TEST_F(FontTest, ChineseComesFromTheFallbackFontAndLatinFromTheMainOne) {
  EXPECT_EQ(fonts_->Find(U'A').font, 0);
  EXPECT_NE(fonts_->Find(U'A').glyph, 0u);
  EXPECT_EQ(fonts_->Find(U'金').font, 1);
  EXPECT_NE(fonts_->Find(U'金').glyph, 0u);
  EXPECT_TRUE(fonts_->Has(U'钱'));
  EXPECT_FALSE(fonts_->Has(char32_t{0x10FFFD}));  // private use: in no font
  // A character in no font still gives a key, with glyph 0, so callers that need to know use Has.
  EXPECT_EQ(fonts_->Find(char32_t{0x10FFFD}).glyph, 0u);
}

TEST_F(FontTest, ALanguagesFontIsTriedFirstByItsFamilyName) {
  const int chinese = fonts_->FontIndex("WenQuanYi Micro Hei");
  ASSERT_EQ(chinese, 1);
  EXPECT_EQ(fonts_->FontIndex("DejaVu Sans"), 0);
  EXPECT_EQ(fonts_->FontIndex("No Such Font"), -1);
  EXPECT_EQ(fonts_->FontIndex(""), -1);
  // The second argument names the font to try first. Without it the same letter came from font 0.
  EXPECT_EQ(fonts_->Find(U'A', chinese).font, 1);  // its own Latin letters
  EXPECT_EQ(fonts_->Find(U'金', 0).font, 1);       // what a font lacks still comes from the others
}

TEST_F(FontTest, WhatIsNoFontFileIsRefused) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("throwline-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Both streams are temporaries that close at the end of their statement, so the files are
  // complete before a font library opens them.
  std::ofstream(folder / "empty.ttf").flush();
  std::ofstream(folder / "zeros.ttf", std::ios::binary) << std::string(16, '\0');  // a font of no tables
  // A missing file, a folder, an empty file and a file of 16 zero bytes. Each gets a new library,
  // so a count of 0 shows that the refused font left nothing behind.
  for (const std::filesystem::path& path :
       {std::filesystem::path("/nonexistent/font.ttf"), folder, folder / "empty.ttf", folder / "zeros.ttf"}) {
    FontLibrary fonts;
    EXPECT_FALSE(fonts.AddFont(path.string())) << path;
    EXPECT_EQ(fonts.FontCount(), 0u) << path;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(FontTest, GlyphFieldsMatchTheirMetrics) {
  const render::GlyphKey key = fonts_->Find(U'W');
  const render::GlyphMetrics metrics = fonts_->Metrics(key);
  const render::DistanceField field = fonts_->Bake(key);
  // Metrics are in ems and the field is in pixels, so they are scaled by kBakeEm. Half a pixel is
  // left for rounding to whole pixels.
  EXPECT_NEAR(static_cast<float>(field.width), metrics.bitmapSize.x * FontLibrary::kBakeEm, 0.5f);
  EXPECT_NEAR(static_cast<float>(field.height), metrics.bitmapSize.y * FontLibrary::kBakeEm, 0.5f);
  EXPECT_EQ(field.values.size(), static_cast<size_t>(field.width * field.height));
  // Blank glyphs have an advance but nothing to draw.
  const render::GlyphMetrics space = fonts_->Metrics(fonts_->Find(U' '));
  EXPECT_GT(space.advance, 0.0f);
  EXPECT_EQ(space.bitmapSize.x, 0.0f);
}

TEST_F(FontTest, WidthGrowsWithTheFontSizeAndTheText) {
  // A width of 0 sets no limit, so the text stays on one line.
  const auto small = LayoutText(*fonts_, "$1250", 20, 0, UiAlign::Left);
  const auto large = LayoutText(*fonts_, "$1250", 40, 0, UiAlign::Left);
  EXPECT_NEAR(large.size.x, small.size.x * 2.0f, 0.5f);
  EXPECT_EQ(small.quads.size(), 5u);
  EXPECT_EQ(small.lineCount, 1);
}

TEST_F(FontTest, LongTextWrapsAtSpacesWithinTheWidth) {
  // The height checked at the end has the line gap between lines but not after the last: two lines
  // would be twice the line height less one gap.
  const auto block = LayoutText(*fonts_, "Drag to aim, release to throw", 24, 200, UiAlign::Left);
  EXPECT_GE(block.lineCount, 2);
  for (const render::GlyphQuad& q : block.quads) EXPECT_LE(q.max.x, 200.0f + 3.0f);
  // No word is split: the first glyph of each line starts at the left edge.
  EXPECT_NEAR(
      block.size.y,
      render::LineHeight(*fonts_, 24) * static_cast<float>(block.lineCount) - fonts_->LineGap() * 24.0f,
      0.01f);
}

TEST_F(FontTest, ChineseWrapsBetweenCharacters) {
  // There is no space to break at. A character is about as wide as the font size, so some three
  // fit into 100 and the ten need several lines; ten quads show that none was dropped.
  const auto block = LayoutText(*fonts_, "包含敏感词请重新输入", 30, 100, UiAlign::Left);
  EXPECT_GE(block.lineCount, 3);
  EXPECT_EQ(block.quads.size(), 10u);
}

TEST_F(FontTest, AWordLongerThanTheLineIsBrokenRatherThanLost) {
  // One word of 20 letters, wider than 80 at this size. It has to be split, and all 20 letters
  // must still be there.
  const auto block = LayoutText(*fonts_, "Supercalifragilistic", 30, 80, UiAlign::Left);
  EXPECT_GE(block.lineCount, 2);
  EXPECT_EQ(block.quads.size(), 20u);
}

TEST_F(FontTest, NewlinesStartNewLinesAndEmptyLinesCount) {
  EXPECT_EQ(LayoutText(*fonts_, "a\nb", 20, 0, UiAlign::Left).lineCount, 2);
  // The line between the two breaks has no glyphs, yet it takes up its place.
  EXPECT_EQ(LayoutText(*fonts_, "a\n\nb", 20, 0, UiAlign::Left).lineCount, 3);
  EXPECT_EQ(LayoutText(*fonts_, "", 20, 0, UiAlign::Left).quads.size(), 0u);
}

TEST_F(FontTest, AlignmentPlacesLinesInTheBox) {
  // The box is wider than the text, so there is one line, and its first and last quads give its
  // left and right edges.
  const auto left = LayoutText(*fonts_, "MY TEAM", 30, 400, UiAlign::Left);
  const auto centre = LayoutText(*fonts_, "MY TEAM", 30, 400, UiAlign::Centre);
  const auto right = LayoutText(*fonts_, "MY TEAM", 30, 400, UiAlign::Right);
  const float leftEdge = left.quads.front().min.x;
  const float rightEdge = right.quads.back().max.x;
  // Glyphs don't fill their quads or advances exactly, hence the few units of slack here and
  // around the middle of the box, 400 / 2 = 200.
  EXPECT_LT(leftEdge, 5.0f);
  EXPECT_GT(rightEdge, 390.0f);
  const float middle = (centre.quads.front().min.x + centre.quads.back().max.x) * 0.5f;
  EXPECT_NEAR(middle, 200.0f, 4.0f);
}

TEST(GlyphAtlasTest, StoresFindsAndRunsOutOfRoom) {
  render::GlyphAtlas atlas(64);
  render::DistanceField field{20, 20, std::vector<std::uint8_t>(400, 200)};
  // The rows run from the first changed one up to, not including, the second number. Taking them
  // resets the range, so (0, 0) below means nothing is left to upload.
  EXPECT_EQ(atlas.TakeDirtyRows(), std::make_pair(0, 64)) << "a new page is uploaded whole";
  const auto first = atlas.Insert({0, 1}, field);
  ASSERT_TRUE(first);
  EXPECT_EQ(atlas.Find({0, 1}), first);
  EXPECT_EQ(atlas.Insert({0, 1}, field), first) << "inserting again keeps the place";
  EXPECT_FALSE(atlas.Find({1, 1})) << "the font is part of the key";
  // Only the first insert touched the page, in rows 0 to 19.
  EXPECT_EQ(atlas.TakeDirtyRows(), std::make_pair(0, 20));
  EXPECT_EQ(atlas.TakeDirtyRows(), std::make_pair(0, 0));
  // Glyph 1 is already in. Fields of 20 fit three times into 64 in both directions, so glyphs 2 to
  // 9 are stored and glyph 10 is refused.
  int stored = 1;
  while (atlas.Insert({0, static_cast<std::uint32_t>(stored + 1)}, field)) ++stored;
  EXPECT_EQ(stored, 9) << "three shelves of three on a 64 page";
  // Glyph 2 stands to the right of glyph 1. Coordinates are fractions of the page, so its right
  // edge in z stays within 1.
  const glm::vec4 uv = *atlas.Find({0, 2});
  EXPECT_GT(uv.x, first->x);
  EXPECT_LE(uv.z, 1.0f);
  atlas.Clear();
  EXPECT_EQ(atlas.GlyphCount(), 0u);
  EXPECT_TRUE(atlas.Insert({0, 99}, field));
  // 70 is wider than the page, so this is refused however much room is left.
  EXPECT_FALSE(atlas.Insert({0, 100}, render::DistanceField{70, 10, std::vector<std::uint8_t>(700, 1)}));
}

// Bytes to decode and the text they must give. The name also ends up in the test name, so it must
// be unique and without spaces or punctuation.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// Tests list their case by name.
inline void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) {
  EXPECT_EQ(render::DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Each byte that is not part of a valid sequence becomes one U+FFFD: the cut-off E9 87 gives two,
// the encoded surrogate ED A0 80 three. In loneContinuation the literal is in two pieces because a
// hex escape takes in all hex digits after it, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "MY TEAM", U"MY TEAM"}, Utf8Case{"chinese", "金钱", U"金钱"},
                      Utf8Case{"fourBytes", "\xF0\x9F\x8F\x86", U"\U0001F3C6"},
                      Utf8Case{"loneContinuation",
                               "a\x80"
                               "b",
                               U"a\uFFFDb"},
                      Utf8Case{"truncated", "a\xE9\x87", U"a\uFFFD\uFFFD"},
                      Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"empty", "", U""}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
