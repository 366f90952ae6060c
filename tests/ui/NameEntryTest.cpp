// The team-name field of the start screen: what is saved for what is typed, the tip, and the wait
// for the word list.

#include <gtest/gtest.h>

#include <ostream>

#include "UiWorld.hpp"
#include "ui/EnterNameUI.hpp"

namespace {

using ui_test::UiWorld;

// Must equal the logged English tip exactly, since the tests count the log entries by this text.
constexpr const char* kForbiddenTipEnglish = "Tip: That name contains a forbidden word. Please try another!";

class NameEntryTest : public testing::Test {
 protected:
  // The default name is translated on the first frame, so the tests begin with "MY TEAM" already
  // saved and shown.
  NameEntryTest() { world.Frames(2); }
  const std::string& SavedName() { return world.Data().saved.PlayerTeamName(); }
  std::string FieldText() {
    return world.Find("UI/StartScreen/EnterName").GetComponent<platform::InputField>()->GetText();
  }

  UiWorld world;
};

// The name has to agree in three places: the running game's data, the field and the stored record.
TEST_F(NameEntryTest, TheDefaultNameIsTranslatedOnTheFirstFrameAndShown) {
  EXPECT_EQ(SavedName(), "MY TEAM");  // the English translation of the term
  EXPECT_EQ(FieldText(), "MY TEAM");
  EXPECT_EQ(world.store->Read()->playerTeamName, "MY TEAM");
}

TEST(NameEntryStartTest, ASavedNameOfThePlayerIsShownUnchanged) {
  UiWorld world(ui_test::AtLevel(11, [](game::UserData& data) { data.playerTeamName = "飞盘队"; }));
  world.Frames(2);
  EXPECT_EQ(world.Data().saved.PlayerTeamName(), "飞盘队");
  EXPECT_EQ(world.Find("UI/StartScreen/EnterName").GetComponent<platform::InputField>()->GetText(), "飞盘队");
}

// What is saved and what the field shows can differ: letters alone save the placeholder but leave
// the field empty, while a forbidden word puts the placeholder in both and gives the tip.
struct NameCase {
  const char* name;
  std::string typed;
  std::string saved;  // empty: the placeholder ("MY TEAM") is saved
  std::string field;  // what the field shows afterwards
  bool tip;
};

// Tests list their case by name.
inline void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameTableTest : public NameEntryTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameTableTest, SavesTheCheckedNameOrThePlaceholder) {
  const NameCase& c = GetParam();
  world.TypeName(c.typed);
  EXPECT_EQ(SavedName(), c.saved.empty() ? "MY TEAM" : c.saved);
  EXPECT_EQ(world.store->Read()->playerTeamName, SavedName());
  EXPECT_EQ(FieldText(), c.field);
  // The count runs from the start of the world, so 0 also means that the default name gave no tip.
  EXPECT_EQ(world.CountLog(kForbiddenTipEnglish), c.tip ? 1 : 0);
}

// The cases pin the order of the steps. The word split by letters is caught only after they are
// removed, the lower-case Latin one only before, so both forms are checked. The upper-case one
// matches nothing, as the comparison is exact, and then loses all its letters. "Team 飞盘 99!" keeps
// both spaces, and the over-long name goes from 18 characters to 16.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTableTest,
    testing::Values(NameCase{"Good", "飞盘之王", "飞盘之王", "飞盘之王", false},
                    NameCase{"LatinLettersAreRemoved", "Team 飞盘 99!", " 飞盘 99!", " 飞盘 99!", false},
                    NameCase{"ForbiddenWord", "傻逼队", "", "MY TEAM", true},
                    NameCase{"ForbiddenWordSplitByLatinLetters", "傻abc逼队", "", "MY TEAM", true},
                    NameCase{"UpperCaseLatinForbiddenWordLosesItsLetters", "FUCK", "", "", false},
                    NameCase{"LowerCaseLatinForbiddenWord", "fuck队", "", "MY TEAM", true},
                    NameCase{"OnlyLatinLetters", "Eagles", "", "", false},
                    NameCase{"Empty", "", "", "", false},
                    NameCase{"ControlCharactersAreDropped", "飞\n盘\t队", "飞盘队", "飞盘队", false},
                    NameCase{"OverLongIsCutToSixteenCharacters", "一二三四五六七八九十一二三四五六七八",
                             "一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Each 队 takes three bytes in UTF-8, so a bound of 2 keeps six bytes. In the second case the
// letters go first, leaving "123", which is cut to "12"; cutting first would leave just "1".
TEST(NameToSaveTest, CountsTheBoundInCharactersNotBytes) {
  EXPECT_EQ(game::EnterNameUI::NameToSave("队队队", 2), "队队");
  EXPECT_EQ(game::EnterNameUI::NameToSave("a1b2c3", 2), "12");
}

TEST_F(NameEntryTest, ChineseTypedThroughAnInputMethodIsSavedWhenCommitted) {
  platform::InputField& field = *world.Find("UI/StartScreen/EnterName").GetComponent<platform::InputField>();
  field.SetText("");
  ASSERT_TRUE(field.Focus());
  field.SetComposition("fei'pan");
  EXPECT_EQ(world.Find("UI/StartScreen/EnterName/Text").GetComponent<platform::Text>()->GetText(), "fei'pan");
  // The placeholder must hide during composition although no text is committed yet.
  EXPECT_FALSE(world.Find("UI/StartScreen/EnterName/Placeholder").GetComponent<platform::Text>()->Enabled());
  field.InsertText("飞盘");  // the input method commits
  field.SetComposition("dui");
  field.InsertText("队");
  // Removes the whole character 队, not one of its bytes, so the text goes from 飞盘队 to 飞盘 and then
  // to 飞盘队伍.
  field.DeleteBackward();
  field.InsertText("队伍");
  EXPECT_EQ(SavedName(), "MY TEAM");  // nothing is taken while typing
  // With the list ready before editing ends, the single frame below is enough to check and save
  // the name.
  world.Get<game::SensitiveWord>().WaitForList();
  field.EndEdit();
  world.Frames();
  EXPECT_EQ(SavedName(), "飞盘队伍");
}

TEST(NameEntryWordListTest, ANameTypedBeforeTheListIsThereWaitsAndIsCheckedWhenItArrives) {
  UiWorld world;
  auto& words = world.Get<game::SensitiveWord>();
  // This has to come before any frame runs, or the parse would start and the list might be ready
  // too early.
  words.SetEnabled(false);  // its first frame, which starts the parse, has not come yet
  world.Frames(2);
  ASSERT_FALSE(words.IsReady());
  ASSERT_TRUE(world.Ui().TypeText("傻逼"));
  world.Frames(3);
  EXPECT_EQ(world.Data().saved.PlayerTeamName(), "MY TEAM");
  EXPECT_TRUE(world.Find("UI/StartScreen/EnterName").GetComponent<game::EnterNameUI>()->IsWaitingForWords());
  EXPECT_EQ(world.CountLog(kForbiddenTipEnglish), 0);

  words.SetEnabled(true);
  // This frame starts the parse, WaitForList blocks until it is done, and the next frame lets the
  // waiting field check the name and give its tip once.
  world.Frames();
  words.WaitForList();
  world.Frames();
  EXPECT_EQ(world.CountLog(kForbiddenTipEnglish), 1);
  EXPECT_EQ(world.Data().saved.PlayerTeamName(), "MY TEAM");
}

}  // namespace
