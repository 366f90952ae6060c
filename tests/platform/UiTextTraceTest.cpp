/*
 * Checks which text changes the engine writes to its trace as "ui" events, and that each carries
 * the scene path and the text shown. The trace goes to a string stream as one JSON object per
 * line; tests change a label, its visibility or the language, then read the events and empty the
 * stream. No frames are run, so the events have to be written during the calls themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
namespace {

// A canvas with a panel and a label in it, the trace kept in memory; `Seen()` is the "ui" events of
// the trace as (path, text) pairs, and forgets them.
class UiTextTraceTest : public ::testing::Test {
 protected:
  UiTextTraceTest() {
    engine.SetTrace(std::make_unique<Trace>(out));
    localization->LoadTerms(nlohmann::json::parse(R"({ "PLAY": { "English": "PLAY", "Chinese": "开始" } })"),
                            "test.json");
    engine.Provide<Localization>(localization);
    Scene& scene = engine.GetScene();
    // The inner call creates the root "Hud", which makes the label's path "Hud/Panel/Label".
    panel = &scene.CreateObject("Panel", &scene.CreateObject("Hud"));
    label = &scene.CreateObject("Label", panel).AddComponent<Text>();
  }

  using Seen = std::vector<std::pair<std::string, std::string>>;
  // Reads the trace line by line and keeps only "ui" events, so other kinds of event do not
  // disturb the comparisons.
  Seen TakeSeen() {
    Seen seen;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line);
      if (event["ev"] == "ui") seen.emplace_back(event["path"], event["text"]);
    }
    // Emptying the stream makes the next call return only what was written since this one.
    out.str("");
    return seen;
  }

  // Declared before the engine, whose trace writes to it, so it is destroyed after it.
  std::ostringstream out;
  Engine engine;
  std::shared_ptr<Localization> localization = std::make_shared<Localization>("Chinese");
  Object* panel = nullptr;
  Text* label = nullptr;
};

TEST_F(UiTextTraceTest, ATextChangedWhileShownIsReportedWithItsScenePath) {
  label->SetText("LEVEL 3");
  label->SetText("LEVEL 3");
  label->SetText("LEVEL 4");
  EXPECT_EQ(TakeSeen(), (Seen{{"Hud/Panel/Label", "LEVEL 3"}, {"Hud/Panel/Label", "LEVEL 4"}}))
      << "setting the text it already shows is no change";
  label->SetText("");
  EXPECT_EQ(TakeSeen(), (Seen{{"Hud/Panel/Label", ""}})) << "a text cleared is a change a player sees";
}

TEST_F(UiTextTraceTest, AHiddenTextReportsOnlyWhenItShowsWithANewText) {
  label->SetText("2");
  // Drops the event for "2", which leaves that as the last text reported.
  TakeSeen();
  panel->SetActive(false);
  label->SetText("3");
  label->SetText("4");
  EXPECT_TRUE(TakeSeen().empty()) << "nobody reads a hidden text";
  panel->SetActive(true);
  // The "3" set in between was not seen by anyone and is not reported; only the text present at
  // showing counts.
  EXPECT_EQ(TakeSeen(), (Seen{{"Hud/Panel/Label", "4"}})) << "shown with a new text";
  panel->SetActive(false);
  panel->SetActive(true);
  label->SetEnabled(false);
  label->SetEnabled(true);
  EXPECT_TRUE(TakeSeen().empty()) << "shown again with the text it showed before";
  label->SetEnabled(false);
  label->SetText("5");
  EXPECT_TRUE(TakeSeen().empty()) << "a disabled text is hidden too";
}

TEST_F(UiTextTraceTest, TranslationsAreReportedAsTheyAreShown) {
  label->SetTerm("PLAY");
  EXPECT_EQ(TakeSeen(), (Seen{{"Hud/Panel/Label", "开始"}}));
  // The label holds a term, not a fixed text, so a change of language alone gives it a new text.
  localization->SetLanguage("English");
  EXPECT_EQ(TakeSeen(), (Seen{{"Hud/Panel/Label", "PLAY"}})) << "the language changed what it shows";
}

TEST_F(UiTextTraceTest, ACopiedTextReportsForItself) {
  label->SetText("MY TEAM");
  TakeSeen();
  Object& copy = engine.GetScene().CreateObject("Copy");
  // Copies the component with its text already set. The copy must not take over what the original
  // has reported, or this event would not come.
  copy.AttachComponent(std::make_shared<Text>(*label));
  EXPECT_EQ(TakeSeen(), (Seen{{"Copy", "MY TEAM"}})) << "another element, shown for the first time";
}

TEST_F(UiTextTraceTest, WithoutATraceNothingIsWrittenAndTextsStillWork) {
  // A second engine that is given neither a trace nor a localization.
  Engine quiet;
  Text& text = quiet.GetScene().CreateObject("Label").AddComponent<Text>();
  text.SetText("7");
  EXPECT_EQ(text.GetText(), "7");
}

}  // namespace
}  // namespace platform
