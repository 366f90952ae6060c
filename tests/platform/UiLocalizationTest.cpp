/*
 * Checks the translation service and the Text components that follow it. The first fixture writes
 * small JSON term files into a test folder and loads them, including broken ones, which must raise
 * an error and leave the terms loaded before untouched. The second loads terms from memory and
 * provides the service to an engine; texts with a term then show its translation and change with
 * the language for as long as they are shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StorageTestDir.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
namespace {

class UiLocalizationTest : public StorageTestDir {
 protected:
  void SetUp() override {
    // The base class goes first, so that root is ready before the folder is made beneath it.
    StorageTestDir::SetUp();
    folder = root / "localization";
    std::filesystem::create_directories(folder);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // starts. It does not create directories, so the folder must already exist.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
  // Three terms in one file and one in the other make the count of 4 that the tests expect.
  // "English only" has no Chinese text, and the .txt file must be passed over, since it would not
  // parse as JSON.
  void WriteGameTerms() {
    Write("a_screens.json", R"({
      "MY TEAM": { "English": "MY TEAM", "Chinese": "我的队伍" },
      "NEXT POINT": { "English": "NEXT POINT", "Chinese": "下一分" },
      "English only": { "English": "Only in English" }
    })");
    Write("b_shop.json",
          R"({ "Not enough money": { "English": "Not enough money", "Chinese": "金钱不足" } })");
    Write("notes.txt", "not a translation file");
  }

  std::filesystem::path folder;
};

TEST_F(UiLocalizationTest, TranslatesTermsForTheCurrentLanguage) {
  WriteGameTerms();
  Localization localization;
  localization.LoadFolder(folder);
  EXPECT_EQ(localization.TermCount(), 4u);
  EXPECT_EQ(localization.Language(), "Chinese");
  // The list is sorted and free of duplicates: the files name English first, and repeat both
  // languages.
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"Chinese", "English"}));
  EXPECT_EQ(localization.Translate("MY TEAM"), "我的队伍");
  EXPECT_EQ(localization.Translate("Not enough money"), "金钱不足");
  // An unknown term and a term without text in the current language give the same empty string,
  // with no fallback to another language. Showing the term itself instead is left to Text.
  EXPECT_EQ(localization.Translate("English only"), "") << "no text in this language";
  EXPECT_EQ(localization.Translate("No such term"), "");
  EXPECT_EQ(localization.Translate(""), "");
  EXPECT_TRUE(localization.SetLanguage("English"));
  EXPECT_EQ(localization.Translate("NEXT POINT"), "NEXT POINT");
  EXPECT_EQ(localization.Translate("English only"), "Only in English");
  // A refused language leaves the current one in place.
  EXPECT_FALSE(localization.SetLanguage("Klingon"));
  EXPECT_EQ(localization.Language(), "English");
}

TEST_F(UiLocalizationTest, AMissingFolderLoadsNothing) {
  Localization localization;
  localization.LoadFolder(root / "nowhere");
  EXPECT_EQ(localization.TermCount(), 0u);
  EXPECT_EQ(localization.Translate("MY TEAM"), "");
}

TEST_F(UiLocalizationTest, BrokenFilesNameTheFileAndTheTermAndLoadNothing) {
  struct Case {
    std::string name, text;
    // Fragments the error message has to contain, so that whoever edits the data can find the file
    // and the term.
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{ \"A\": ", {"localization/z.json", "not valid JSON"}},
      {"not an object of terms", "[1, 2]", {"localization/z.json", "object of terms"}},
      {"a term that is not an object",
       R"({ "PLAY": "play" })",
       {"localization/z.json", "\"PLAY\"", "language"}},
      {"a text that is not a string",
       R"({ "PLAY": { "Chinese": 3 } })",
       {"\"PLAY\"", "\"Chinese\"", "string"}},
      {"an empty term", R"({ "": { "Chinese": "空" } })", {"localization/z.json", "empty"}},
      {"a term of another file",
       R"({ "MY TEAM": { "Chinese": "队" } })",
       {"localization/z.json", "\"MY TEAM\"", "a_screens.json"}},
  };
  for (const Case& c : cases) {
    // Each round starts from an empty folder, with the valid files beside the broken one, so a
    // partial load would leave some of their terms behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteGameTerms();
    Write("z.json", c.text);
    Localization localization;
    // Loaded beforehand to show that a failed load rolls back only its own terms: the count must
    // be 1 afterwards, not 0 or 5.
    localization.LoadTerms(nlohmann::json::parse(R"({ "Earlier": { "Chinese": "早" } })"), "earlier.json");
    try {
      localization.LoadFolder(folder);
      // Reached only if the load did not throw.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DataError& e) {
      for (auto& part : c.said)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(localization.TermCount(), 1u) << c.name << ": a failed load keeps nothing of itself";
    EXPECT_EQ(localization.Translate("Earlier"), "早");
  }
}

class UiLocalizedTextTest : public ::testing::Test {
 protected:
  // The body runs once both members exist, so the service can be filled here although it is
  // declared after the engine.
  UiLocalizedTextTest() {
    localization->LoadTerms(nlohmann::json::parse(R"({
      "PLAY": { "English": "PLAY", "Chinese": "开始" },
      "RESTART": { "English": "RESTART", "Chinese": "重新开始" }
    })"),
                            "test.json");
    engine.Provide<Localization>(localization);
  }
  // The service is already provided at this point, so setting the term is enough for the text to
  // be translated at once.
  Text& AddText(const std::string& name, const std::string& term) {
    auto& text = engine.GetScene().CreateObject(name).AddComponent<Text>();
    text.SetTerm(term);
    return text;
  }

  Engine engine;
  std::shared_ptr<Localization> localization = std::make_shared<Localization>("Chinese");
};

TEST_F(UiLocalizedTextTest, ATextWithATermFollowsTheLanguage) {
  Text& play = AddText("Play", "PLAY");
  Text& missing = AddText("Missing", "No translation");
  EXPECT_EQ(play.GetText(), "开始");
  EXPECT_EQ(missing.GetText(), "No translation") << "a term without translation shows the term";
  localization->SetLanguage("English");
  EXPECT_EQ(play.GetText(), "PLAY");
  // A new term is looked up in the language that is current now, with no language change needed.
  play.SetTerm("RESTART");
  EXPECT_EQ(play.GetText(), "RESTART");
  localization->SetLanguage("Chinese");
  EXPECT_EQ(play.GetText(), "重新开始");
}

TEST_F(UiLocalizedTextTest, AHiddenTextCatchesUpWhenShownAgain) {
  Text& play = AddText("Play", "PLAY");
  play.GetObject().SetActive(false);
  localization->SetLanguage("English");
  EXPECT_EQ(play.GetText(), "开始") << "hidden texts do not listen";
  // Activation reads the language again; without that the text would keep the Chinese it had when
  // it was hidden.
  play.GetObject().SetActive(true);
  EXPECT_EQ(play.GetText(), "PLAY");
}

TEST_F(UiLocalizedTextTest, TextSetByCodeDropsTheTerm) {
  Text& money = AddText("Money", "PLAY");
  // Explicit text clears the term. If the term stayed, the language change below would replace
  // "$120" with "PLAY".
  money.SetText("$120");
  EXPECT_EQ(money.Term(), "");
  localization->SetLanguage("English");
  EXPECT_EQ(money.GetText(), "$120");
}

TEST_F(UiLocalizedTextTest, ATextOutlivingOrOutlivedByTheServiceIsSafe) {
  Text& play = AddText("Play", "PLAY");
  auto copy = std::make_shared<Text>(play);  // a clone does not inherit the original's listening
  engine.GetScene().Destroy(play.GetObject());
  // A frame runs between Destroy and the language change, so the check holds whether the object
  // goes at once or with the frame.
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  localization->SetLanguage("English");  // the destroyed text no longer listens
  EXPECT_EQ(copy->GetText(), "开始");

  Engine quiet;  // no Localization provided: terms stay as data wrote them
  auto& text = quiet.GetScene().CreateObject("Label").AddComponent<Text>();
  text.SetTerm("PLAY");
  // Without a service the text is left as it was, here empty. This differs from a service that
  // lacks the term, where the term itself is shown.
  EXPECT_EQ(text.GetText(), "");
}

}  // namespace
}  // namespace platform
