#pragma once

#include <optional>

#include "services/Corvane.hpp"

namespace game {

// The facade's local stand-in: every event becomes an "analytics" trace event. The timers run on the
// engine's real clock (frames / 60 headless) and live as long as the process.
class CorvaneRecorder : public Corvane {
 public:
  explicit CorvaneRecorder(platform::Engine& engine) : engine_(engine) {}

  void Init() override {}
  void StartRoundTimeStamp() override;
  int GetRoundSeconds() override;
  void StartGameTimer() override;
  float GetGamePlayInSeconds() override;

  void FireRoundStartEvent(int level, int attempt) override;
  void FireRoundEndEvent(int level, int attempt, int playSeconds) override;
  void FireRoundFailEvent(int level, int attempt, int playSeconds) override;
  void FireSingleEvent(const std::string& singleEvent) override;
  void FireSingleEvent(const std::string& singleEvent, float eventValue) override;
  void FireErrorEvent(const std::string& errorEvent) override;

  // The progression name of a level: its number with at least five digits ("00007").
  static std::string ProgressionName(int level);

 private:
  void Progression(std::string_view status, int level, int attempt, std::optional<int> seconds);
  double Now() const;

  platform::Engine& engine_;
  std::optional<double> roundStart_;
  std::optional<double> gameStart_;
};

}  // namespace game
