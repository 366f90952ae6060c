#pragma once

// The game scene from the shipped data folder with its screens, as the program builds it (engine
// components, the UI system, the translations in English, the animation library and the ad stand-in),
// with the trace kept in memory. Points are won and lost through the match controller's entry points;
// the screens are read through what a player sees: shown objects and shown, interactable buttons.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "field/Level.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/AdsManager.hpp"
#include "services/PublisherFramework.hpp"
#include "services/RecordingPublisher.hpp"
#include "support/GameWorld.hpp"
#include "support/TestPaths.hpp"

namespace screen_test {

using Json = nlohmann::json;
using Ads = platform::LaunchSettings::Ads;

struct ScreenOptions {
  Ads ads = Ads::Ready;
  // Rewarded videos wait for AnswerReward, as with a script.
  bool answersFromScript = false;
  bool continueExperiment = true;
  std::vector<platform::FieldOverrideSpec> overrides;
  std::function<void(game::UserData&)> save;
  // A framework of the test's own instead of the recording stand-in.
  std::shared_ptr<game::PublisherFramework> framework;
  // The store the save is in (a restart passes an earlier world's); a fresh one when empty.
  std::shared_ptr<game::MemorySaveStore> store;
  // The game's data (a test may change a copy).
  std::string dataFolder = test_support::DataFolder();
};

// The ads mode and the save of ScreenOptions go to GameSetup; the save is always in memory.
inline test_support::GameSetup SetupFor(const ScreenOptions& options) {
  test_support::GameSetup setup;
  setup.ads = options.ads;
  setup.answersFromScript = options.answersFromScript;
  setup.save = options.save;
  setup.store = options.store;
  return setup;
}

class ScreenWorld : public test_support::GameWorld {
 public:
  explicit ScreenWorld(ScreenOptions options = {}) : GameWorld(SetupFor(options), options.dataFolder) {
    if (options.framework) engine.Provide<game::PublisherFramework>(options.framework);
    std::vector<platform::FieldOverrideSpec> overrides = {
        {"BrellowManager", "currentContinueValue", options.continueExperiment ? 1 : 0}};
    for (auto& o : options.overrides) overrides.push_back(o);
    BuildScene(std::move(overrides), options.dataFolder);
    Frames(1);
  }

  // --- Time
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Runs frames until `done` holds, at most `seconds`; the seconds it took, or -1.
  double Until(const std::function<bool()>& done, double seconds = 20.0) {
    for (int frame = 0; frame <= static_cast<int>(seconds * 60.0); ++frame) {
      if (done()) return frame / 60.0;
      Frames(1);
    }
    return -1.0;
  }

  // --- The game
  game::AdsManager& AdsManager() { return *engine.GetScene().Instance<game::AdsManager>(); }

  // What the revive button's handler does.
  void WatchReviveVideo() { AdsManager().OpenRewarded(game::placements::kRevive, game::RewardFor::Revive); }
  void WatchMoneyMultVideo() {
    AdsManager().OpenRewarded(game::placements::kMoneyMult, game::RewardFor::MoneyMult);
  }

  // --- The screens
  platform::Object* Find(const std::string& path) { return engine.GetScene().Find(path); }
  bool Shown(const std::string& path) {
    platform::Object* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    platform::Object* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string("<no text>");
  }
  float HeightOf(const std::string& path) {
    platform::Object* object = Find(path);
    auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.y : -1.0f;
  }
  platform::UiSystem& Ui() { return *engine.Service<platform::UiSystem>(); }
  // A shown, interactable button bound to `handler`, as a finger or the script's `button` finds it.
  bool Offers(const std::string& handler) { return Ui().FindButton(handler) != nullptr; }
  bool ButtonShown(const std::string& path) {
    platform::Object* object = Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<platform::Button>();
    auto buttons = Ui().ShownButtons();
    return button && std::find(buttons.begin(), buttons.end(), button) != buttons.end();
  }

  // --- The trace
  int CountAds(std::string_view op, std::string_view placement) {
    int n = 0;
    for (auto& e : Events("ad")) n += e["op"] == op && e["placement"] == placement;
    return n;
  }
  // The "screen" events as "+Name" (opened) and "-Name" (closed), with their frames.
  std::vector<std::pair<std::string, int>> ScreenChanges() {
    std::vector<std::pair<std::string, int>> out;
    for (auto& e : Events("screen"))
      out.emplace_back((e["active"].get<bool>() ? "+" : "-") + e["name"].get<std::string>(),
                       e["f"].get<int>());
    return out;
  }
  int Frame() { return static_cast<int>(engine.GetTime().FrameCount()); }
};

// A save at the first scoring level, in the match at `leaguePos` with the given scores.
inline std::function<void(game::UserData&)> AtMatch(int leaguePos, int playerScore, int opponentScore,
                                                    int leagueIndex = 0) {
  return [=](game::UserData& d) {
    d.level = 11;
    d.currentLeaguePos = leaguePos;
    d.playerScore = playerScore;
    d.opponentScore = opponentScore;
    d.currentLeagueIndex = leagueIndex;
  };
}

}  // namespace screen_test
