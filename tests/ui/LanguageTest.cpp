// The language choice of the settings panel, the translation helper and the language's font.

#include <gtest/gtest.h>

#include <filesystem>

#include "UiWorld.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestPaths.hpp"
#include "ui/LanguageSettings.hpp"
#include "ui/LocalizeHelper.hpp"

namespace {

using ui_test::UiWorld;

// These paths must match the scene's object names letter for letter, including the spelling of
// OnboarindUI.
constexpr const char* kHintLabel = "UI/OnboarindUI/Hint/Label";
constexpr const char* kSystemButton = "UI/SettingsUI/Panel/Window/Language/System";

std::string Shown(UiWorld& world, std::string_view path) {
  return world.Find(path).GetComponent<platform::Text>()->GetText();
}

// Opens the settings, then clicks the direct child of the language row with this name. A name that
// matches no child clicks nothing, which shows only in the caller's expectations. ASSERT_TRUE
// needs a void function and leaves just this helper, not the test.
void Choose(UiWorld& world, const char* button) {
  world.Get<game::SettingsUI>().ShowSettings();
  world.Frames();
  auto& panel = world.Find("UI/SettingsUI/Panel/Window/Language");
  for (auto& child : panel.Children()) {
    if (child->Name() == button) {
      ASSERT_TRUE(child->GetComponent<platform::Button>()->Click());
    }
  }
  world.Frames();
}

// Gives each test its own player folder, so that a second world can start from what the first one
// saved. Worlds are locals of the test body and are gone before the destructor removes the folder.
class LanguageChoiceTest : public testing::Test {
 protected:
  LanguageChoiceTest() : dir(test_support::NewTempFolder("language")) {}
  ~LanguageChoiceTest() override { std::filesystem::remove_all(dir); }
  test_support::GameSetup PlayerSetup() {
    test_support::GameSetup setup;
    // With a folder set, GameWorld provides no in-memory store, so the choice has to survive
    // through the files.
    setup.playerDataDir = dir;
    return setup;
  }
  std::filesystem::path dir;
};

TEST_F(LanguageChoiceTest, AChoiceReTranslatesTheShownTextsIsKeptAndSystemGoesBack) {
  {
    // The inner block destroys this world before the next one opens the same folder, as quitting
    // and starting again would.
    UiWorld world(PlayerSetup());
    world.Frames(2);
    ASSERT_EQ(Shown(world, kHintLabel), "HOLD AND DRAG TO AIM");  // a level in play
    Choose(world, "Chinese");
    EXPECT_EQ(Shown(world, kHintLabel), "按住并拖动来瞄准");
    EXPECT_EQ(Shown(world, std::string(kSystemButton) + "/Label"), "跟随系统");
    EXPECT_TRUE(world.Shown("UI/SettingsUI/Panel/Window/Language/Chinese/Mark"));
    EXPECT_FALSE(world.Shown(std::string(kSystemButton) + "/Mark"));
  }
  UiWorld again(PlayerSetup());  // the next start
  again.Frames(2);
  EXPECT_EQ(again.engine.Service<platform::Localization>()->Language(), "Chinese");
  EXPECT_EQ(again.Get<game::LanguageSettings>().Choice(), "Chinese");
  // GameWorld launches with English, so "system" leads back to that and not to the saved Chinese.
  again.Get<game::LanguageSettings>().Choose("system");
  EXPECT_EQ(again.engine.Service<platform::Localization>()->Language(), "English");  // the launch's
}

TEST(LanguageSettingsTest, AnUnknownChoiceChangesNothing) {
  UiWorld world;
  world.Frames();
  EXPECT_FALSE(world.Get<game::LanguageSettings>().Choose("Klingon"));
  EXPECT_EQ(world.Get<game::LanguageSettings>().Choice(), "system");
}

// Puts a text and its helper on one new object. Both pointers belong to the scene in world and are
// valid as long as it lives.
class LocalizeHelperTest : public testing::Test {
 protected:
  LocalizeHelperTest() {
    world.Frames();
    platform::Object& object = world.engine.GetScene().CreateObject("Label");
    text = &object.AddComponent<platform::Text>();
    helper = &object.AddComponent<game::LocalizeHelper>();
  }
  void SetLanguage(const char* language) {
    world.engine.Service<platform::Localization>()->SetLanguage(language);
  }
  UiWorld world;
  platform::Text* text = nullptr;
  game::LocalizeHelper* helper = nullptr;
};

TEST_F(LocalizeHelperTest, ATermWithoutATranslationShowsTheTermItself) {
  helper->LocalizeText("NO SUCH TERM");
  EXPECT_EQ(text->GetText(), "NO SUCH TERM");
}

// The first call takes the shown text as the term. The second must recognise its own output and
// leave the key alone, or a translation would become the term and later lookups would fail.
TEST_F(LocalizeHelperTest, TranslatingTheShownTextTwiceKeepsTheTermForALaterLanguageChange) {
  text->SetText("NEXT LEVEL");
  helper->LocalizeText();
  helper->LocalizeText();  // the text shows the translation now; the term stays
  EXPECT_EQ(helper->key, "NEXT LEVEL");
  SetLanguage("Chinese");
  // No LocalizeText call comes between, so the helper follows the language change by itself.
  EXPECT_EQ(text->GetText(), "下一关");
  SetLanguage("English");
  EXPECT_EQ(text->GetText(), "NEXT LEVEL");
}

// The shown text is no longer what the helper put there, which is how it tells a new term from its
// own translation.
TEST_F(LocalizeHelperTest, ATextPutThereByOthersBecomesTheNewTerm) {
  helper->LocalizeText("NEXT LEVEL");
  text->SetText("RESTART");
  helper->LocalizeText();
  EXPECT_EQ(helper->key, "RESTART");
}

TEST_F(LocalizeHelperTest, TranslatedTextsTakeTheFontOfTheLanguage) {
  SetLanguage("Chinese");
  helper->LocalizeText("NEXT LEVEL");
  EXPECT_EQ(text->font, "WenQuanYi Micro Hei");
  SetLanguage("English");
  helper->LocalizeText("NEXT LEVEL");
  EXPECT_EQ(text->font, "DejaVu Sans");
}

}  // namespace
