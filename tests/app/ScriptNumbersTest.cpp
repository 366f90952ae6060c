// The times and positions a recording writes read back as exactly the frame and the pixel recorded.

#include "app/ScriptNumbers.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/Script.hpp"
#include "app/ScriptPlayer.hpp"
#include "platform/input/Input.hpp"

namespace app {
namespace {

// Frame 1 is 0.01666666… s and is written 0.016666, not 0.016667. Rounding up would put the
// command after its own frame's clock, and it would run a frame late. Trailing zeros are dropped,
// so frame 3 is 0.05.
TEST(ScriptNumbersTest, TimesAreFramesOfASixtiethRoundedDownToTheMicrosecond) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0"},         {1, "0.016666"},      {2, "0.033333"},
      {3, "0.05"},      {30, "0.5"},          {60, "1"},
      {61, "1.016666"}, {7201, "120.016666"}, {int64_t{1} << 53, "150119987579016.533333"},
  };
  for (const auto& [frame, text] : cases) EXPECT_EQ(ScriptTime(frame), text) << "frame " << frame;
}

TEST(ScriptNumbersTest, ACommandAtAWrittenTimeRunsOnItsFrameAsTheDriversCountThem) {
  // The headless driver's clock is frame × 1/60; a command must be due on its frame, not the one before.
  for (int64_t frame = 0; frame < 400000; frame += frame < 2000 ? 1 : 997) {
    const double at = ParseScript("at " + ScriptTime(frame) + " back", "t").at(0).at;
    const double clock = static_cast<double>(frame) * (1.0 / 60.0);
    ScriptPlayer player(ParseScript("at " + ScriptTime(frame) + " back", "t"));
    int ran = 0;
    // Frame 0 has no frame before it, so only later ones are checked for running early.
    if (frame > 0)
      player.Run(static_cast<double>(frame - 1) * (1.0 / 60.0), [&](const ScriptCommand&) { ++ran; });
    ASSERT_EQ(ran, 0) << "frame " << frame << " ran a frame early at " << at;
    player.Run(clock, [&](const ScriptCommand&) { ++ran; });
    ASSERT_EQ(ran, 1) << "frame " << frame << " did not run on its frame at " << at;
  }
}

TEST(ScriptNumbersTest, PositionsReadBackAsThePixelFed) {
  // A fixed seed, so that a failing position comes up again on the next run.
  std::mt19937 random(7);
  for (int side : {1, 7, 320, 480, 540, 960, 1080, 1920, 8192}) {
    std::vector<float> pixels = {0.0f, static_cast<float>(side), static_cast<float>(side) / 3.0f};
    // Adds half a pixel to odd positions. On an odd side such as 7 the last one becomes 7.5, off
    // the screen, and the loop below skips it.
    for (int p = 0; p <= side; p += std::max(1, side / 97))
      pixels.push_back(static_cast<float>(p) + 0.5f * (p % 2));
    std::uniform_real_distribution<float> anywhere(0.0f, static_cast<float>(side));
    for (int i = 0; i < 2000; ++i) pixels.push_back(anywhere(random));
    for (float pixel : pixels) {
      if (pixel > static_cast<float>(side)) continue;
      const ScreenShare share = ScriptScreenShare(pixel, side);
      ASSERT_TRUE(share.exact) << pixel << " of " << side;
      // The parser's own reading, as FeedInput scales it.
      platform::Input input;
      // The height is 1 because only the x position is under test.
      input.SetScreenSize({side, 1});
      ASSERT_TRUE(FeedInput(ParseScript("at 0 press " + share.text + " 0", "t").at(0), input));
      input.BeginFrame();
      // Exact float equality on purpose: a replay must get the very position that was recorded,
      // not a close one.
      ASSERT_EQ(input.PointerPosition().x, pixel) << share.text << " of " << side;
    }
  }
}

// A share outside 0 to 1 is clamped: -3 becomes 0, and 541 of 540 becomes 1. The exact flag is
// then false, so the caller can tell that the position was changed.
TEST(ScriptNumbersTest, AnOffScreenPositionIsWrittenAtTheEdgeAndSaysSo) {
  const ScreenShare left = ScriptScreenShare(-3.0f, 540), right = ScriptScreenShare(541.0f, 540);
  EXPECT_FALSE(left.exact);
  EXPECT_EQ(left.text, "0");
  EXPECT_FALSE(right.exact);
  EXPECT_EQ(right.text, "1");
}

}  // namespace
}  // namespace app
