// Floating tips: the repeat rule, several at once, and their lifetime.

#include <gtest/gtest.h>

#include "UiWorld.hpp"
#include "platform/ui/Text.hpp"
#include "ui/EnterNameUI.hpp"

namespace {

using ui_test::UiWorld;

class TipTest : public testing::Test {
 protected:
  TipTest() { world.Frames(2); }
  game::DnCanvas& Canvas() { return world.Get<game::DnCanvas>(); }
  // The tips on screen: the shown copies of the template.
  std::vector<std::string> ShownTips() {
    std::vector<std::string> texts;
    for (auto& child : world.Find("UI/DnCanvas").Children()) {
      if (child->Name() == "Exit" || !child->ActiveSelf()) continue;
      if (auto* text = child->GetComponentInChildren<platform::Text>()) texts.push_back(text->GetText());
    }
    return texts;
  }
  UiWorld world;
};

TEST_F(TipTest, TheSameTipWithinAShortWhileShowsOnce) {
  Canvas().PopTip("first");
  Canvas().PopTip("first");
  world.Frames(10);  // 0.17 s
  Canvas().PopTip("first");
  EXPECT_EQ(ShownTips(), std::vector<std::string>{"first"});
  world.Frames(9);  // 0.32 s after the first
  Canvas().PopTip("first");
  EXPECT_EQ(ShownTips().size(), 2u);
}

TEST_F(TipTest, OtherTextsShowAtOnceAndTogether) {
  Canvas().PopTip("first");
  Canvas().PopTip("second");
  Canvas().PopTip("first");  // no longer the last one asked for
  EXPECT_EQ(ShownTips(), (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(TipTest, ATipRisesFadesAndIsGoneAfterItsTime) {
  Canvas().PopTip("金钱不足,无法购买!");
  world.Frames(1);
  ASSERT_EQ(ShownTips().size(), 1u);
  world.Frames(30);
  EXPECT_EQ(ShownTips().size(), 1u);
  world.Frames(25);  // 0.8 s after it started, and the frame that destroys it
  EXPECT_TRUE(ShownTips().empty());
}

TEST_F(TipTest, ATipThatIsATermShowsItsTranslation) {
  Canvas().PopTip(game::EnterNameUI::kForbiddenTip);
  EXPECT_EQ(ShownTips(),
            std::vector<std::string>{"That name contains a forbidden word. Please try another!"});
}

}  // namespace
