#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/Corvane.hpp"

namespace platform {
class Engine;
}

namespace game {

// The facade's implementation over the engine's services. The analytics services are local
// stand-ins: every event is an "analytics" trace event of the channel "analytics" with its name and
// fields. Prefs go to the engine's key-value store (kept in memory when the program has none).
//
// Timers store their stamp as seconds since the year 1 in decimal text, as they always have; an
// elapsed time is read on a clock that only goes forward: the engine's run time for a stamp made in
// this run, the calendar for an older one (and never below 0, so a clock set back reads 0).
class CorvaneImp : public Corvane {
 public:
  // The two clocks of the timers; the defaults are the engine's run time and the calendar (UTC).
  struct Clocks {
    std::function<double()> monotonic;
    std::function<double()> calendar;
  };
  static constexpr const char* lastInterstitialShowedTimeKey = "time_last_interstitial";
  static constexpr const char* roundTimer = "round_time";
  static constexpr const char* gameTimer = "game_timer";

  explicit CorvaneImp(platform::Engine& engine, Clocks clocks = {});

  void Init() override;
  bool ToggleSound(platform::AudioSource& source) override;
  void EnableSound(platform::AudioSource& source, bool enable) override;

  void SavePrefData(const std::string& key, const std::string& value) override;
  void SavePrefData(const std::string& key, int value) override;
  std::string GetPrefStringData(const std::string& key) override;
  int GetPrefIntData(const std::string& key) override;
  bool SaveUserData(const std::string& key, const nlohmann::ordered_json& value) override;
  std::optional<nlohmann::json> GetUserData(const std::string& key) override;

  int SecondsPassedFromLastInterstitial() override;
  void SaveInterstitialTimeStamp(int modifier) override;
  void StartRoundTimeStamp() override;
  int GetRoundSeconds() override;
  void StartGameTimer() override;
  float GetGamePlayInSeconds() override;
  int ProcessDailyReward() override;

  void NavigateToStorePage() override;
  void NavigateToFacebookPage() override;

  void FireRoundStartEvent(int level, int attempt) override;
  void FireRoundEndEvent(int level, int attempt, int playSeconds) override;
  void FireRoundFailEvent(int level, int attempt, int playSeconds) override;
  void FireSingleEvent(const std::string& singleEvent) override;
  void FireSingleEvent(const std::string& singleEvent, float eventValue) override;
  void FireResourceEvent(FlowType flow, const std::string& currency, float amount,
                         const std::string& itemType, const std::string& itemId) override;
  void FireErrorEvent(const std::string& errorEvent) override;

  // The progression name of a level: its number with at least five digits ("00007").
  static std::string ProgressionName(int level);
  // A stored stamp: the whole text a finite decimal number, else nothing.
  static std::optional<double> ParseStamp(std::string_view text);
  static std::string FormatStamp(double seconds);

 private:
  void Progression(std::string_view status, int level, int attempt, std::optional<int> seconds);
  void Send(std::string_view name, nlohmann::json fields);
  void Stamp(const std::string& key, double modifier);
  double Elapsed(const std::string& key);

  platform::Engine& engine_;
  Clocks clocks_;
  nlohmann::json memoryPrefs_ = nlohmann::json::object();
  // The stamps made in this run: the text written and the run time it stands for.
  struct RunStamp {
    std::string text;
    double monotonic;
  };
  std::map<std::string, RunStamp> stamps_;
};

}  // namespace game
