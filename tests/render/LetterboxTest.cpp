/*
 * Checks how a 540 by 960 game screen is fitted into windows of other shapes, and how window
 * points are turned back into game pixels. The parameterised cases compare the fitted box and then
 * send its far corner back through ToGame, so both directions must agree. The remaining tests
 * cover points in the bars and a window without any area.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "render/Letterbox.hpp"

namespace {

struct FitCase {
  const char* name;
  glm::ivec2 window;
  glm::vec2 offset, size;
};

// Tests list their case by name.
inline void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, KeepsTheAspectCentredWithBars) {
  const FitCase& c = GetParam();
  const render::Letterbox box = render::Letterbox::Fit({540, 960}, c.window);
  EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3f);
  EXPECT_NEAR(box.size.x, c.size.x, 1e-3f);
  EXPECT_NEAR(box.size.y, c.size.y, 1e-3f);
  // The game screen's corners map onto the box's corners.
  const glm::vec2 corner = box.ToGame(box.offset + box.size);
  EXPECT_NEAR(corner.x, 540.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 960.0f, 1e-3f);
}

// The smaller of the two ratios sets the scale. For "wide" that is min(1920 / 540, 1080 / 960) =
// 1.125, so the box is 607.5 wide and each bar (1920 - 607.5) / 2 = 656.25.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFitTest,
                         ::testing::Values(FitCase{"sameSize", {540, 960}, {0, 0}, {540, 960}},
                                           FitCase{"halfSize", {270, 480}, {0, 0}, {270, 480}},
                                           FitCase{"wide", {1920, 1080}, {656.25f, 0}, {607.5f, 1080}},
                                           FitCase{"tall", {540, 1200}, {0, 120}, {540, 960}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so case
                           // names cannot have spaces.
                           return std::string(info.param.name);
                         });

TEST(LetterboxTest, MapsWindowPointsToGamePixelsAndKnowsTheBars) {
  const render::Letterbox box = render::Letterbox::Fit({540, 960}, {1080, 960});  // bars of 270 each side
  EXPECT_EQ(box.ToGame({270 + 100, 50}), glm::vec2(100, 50));
  EXPECT_TRUE(box.Contains({300, 10}));
  EXPECT_FALSE(box.Contains({100, 10}));
  // The box ends at 270 + 540 = 810, so 900 lies in the right bar.
  EXPECT_FALSE(box.Contains({900, 10}));
  EXPECT_EQ(box.ToGameClamped({100, 10}), glm::vec2(0, 10));
  EXPECT_EQ(box.ToGameClamped({1000, 2000}), glm::vec2(540, 960));
}

TEST(LetterboxTest, AnEmptyWindowMapsEverythingToTheOrigin) {
  // The scale here is 0, so a plain division by it would give no usable point; the origin is
  // expected instead.
  const render::Letterbox box = render::Letterbox::Fit({540, 960}, {0, 0});
  EXPECT_EQ(box.ToGame({10, 10}), glm::vec2(0, 0));
  EXPECT_FALSE(box.Contains({0, 0}));
}

}  // namespace
