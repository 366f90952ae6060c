// The end screen's check at load: buttons it shows together, and the don't-lose notice, never overlap.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "support/TestPaths.hpp"

namespace {

using Json = nlohmann::json;
using Heights = game::EndScreenGameStateUpdater::Heights;

Json Element(const std::string& name, float height, float tall, Json components = Json::array()) {
  components.push_back({{"type", "RectTransform"},
                        {"anchorMin", {0.5, 0.0}},
                        {"anchorMax", {0.5, 0.0}},
                        {"anchoredPosition", {0, height}},
                        {"sizeDelta", {600, tall}}});
  return {{"name", name}, {"components", components}};
}

// A game-over screen with a revive offer, the continue experiment's offer and panel, and a decline
// button `declineTall` units tall; the experiment's offer stands at `reviveABHeight`.
Json Screen(float declineTall, float reviveABHeight) {
  Json panel = Element(
      "ContinueTimer", 1000, 420,
      Json::array({{{"type", "ContinueTimer"}, {"dontLoseNotice", "GameOver/Tab/ContinueTimer/DontLose"}}}));
  panel["active"] = false;  // as the shipped panel is until a countdown starts
  panel["children"] = Json::array({Element("DontLose", -60, 90)});
  panel["children"][0]["components"][0]["anchorMin"] = {0.5, 0.5};
  panel["children"][0]["components"][0]["anchorMax"] = {0.5, 0.5};
  Json tab = {{"name", "Tab"},
              {"components", Json::array({{{"type", "RectTransform"},
                                           {"anchorMin", {0, 0}},
                                           {"anchorMax", {1, 1}},
                                           {"sizeDelta", {0, 0}}}})},
              {"children", Json::array({Element("Revive", 100, 160), Element("ReviveAB", reviveABHeight, 160),
                                        Element("NoThanks", 100, declineTall), panel})}};
  Json updater = {{"type", "EndScreenGameStateUpdater"},
                  {"buttonReviveObject", "GameOver/Tab/Revive"},
                  {"buttonReviveObjectAB", "GameOver/Tab/ReviveAB"},
                  {"noThanksObject", "GameOver/Tab/NoThanks"},
                  {"continueTimerAB", "GameOver/Tab/ContinueTimer"}};
  return {{"objects", Json::array({{{"name", "GameOver"},
                                    {"components", Json::array({{{"type", "RectTransform"}}, updater})},
                                    {"children", Json::array({tab})}}})}};
}

class EndScreenArrangement : public ::testing::Test {
 protected:
  EndScreenArrangement() { app::RegisterGameComponents(registry_); }

  // Builds the screen into a scene, as a load does; the screen checks itself as it wakes.
  void Load(const Json& scene) {
    platform::TemplateLibrary library(test_support::DataFolder(), registry_);
    auto root = library.BuildScene(scene, "ui/game_over.json");
    engine_.GetScene().InstantiateRoots(*root);
  }

  platform::Engine engine_;
  platform::ComponentRegistry registry_;
};

TEST_F(EndScreenArrangement, AScreenWhoseButtonsKeepClearLoads) {
  EXPECT_NO_THROW(Load(Screen(110, 590)));
}

TEST_F(EndScreenArrangement, ADeclineButtonOverTheReviveOfferIsRefusedAtLoad) {
  // 810 − 80 = 730 is the offer's lower edge; a decline button 300 tall at 640 reaches 790.
  try {
    Load(Screen(300, 590));
    ADD_FAILURE() << "loaded";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("GameOver: EndScreenGameStateUpdater: when a point is lost"), std::string::npos)
        << message;
    EXPECT_NE(message.find("buttonReviveObject (\"Revive\" at height 810)"), std::string::npos) << message;
    EXPECT_NE(message.find("noThanksObject (\"NoThanks\" at height 640)"), std::string::npos) << message;
    EXPECT_NE(message.find("overlap by 60 units"), std::string::npos) << message;
  }
}

TEST_F(EndScreenArrangement, AnOfferOverTheDontLoseNoticeIsRefusedAtLoad) {
  // The notice spans 895 to 985 inside the panel; the experiment's offer at 840 reaches 920.
  try {
    Load(Screen(110, 840));
    ADD_FAILURE() << "loaded";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("when the match is lost, with the continue countdown"), std::string::npos)
        << message;
    EXPECT_NE(message.find("dontLoseNotice"), std::string::npos) << message;
  }
}

}  // namespace
