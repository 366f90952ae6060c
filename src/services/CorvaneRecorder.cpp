/*
 * Turns game progress into trace events on the engine. Two independent timers hold the real time
 * at which they were last started, and reading one gives the time elapsed since. The round events
 * share one helper that builds their parameters, and they carry the seconds passed in by the
 * caller, not the value of a timer.
 */
#include "services/CorvaneRecorder.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.hpp"

namespace game {

double CorvaneRecorder::Now() const {
  return engine_.GetTime().RealTime();
}

void CorvaneRecorder::StartRoundTimeStamp() {
  roundStart_ = Now();
}

int CorvaneRecorder::GetRoundSeconds() {
  // The cast drops the fraction, so 12.9 elapsed seconds read as 12. A round that was never
  // started reads as 0.
  return roundStart_ ? static_cast<int>(Now() - *roundStart_) : 0;
}

void CorvaneRecorder::StartGameTimer() {
  gameStart_ = Now();
}

float CorvaneRecorder::GetGamePlayInSeconds() {
  return gameStart_ ? static_cast<float>(Now() - *gameStart_) : 0.0f;
}

std::string CorvaneRecorder::ProgressionName(int level) {
  char text[24];
  // Level 7 gives "00007" and level 123456 keeps all six digits. Even the longest int with its
  // sign fits in the buffer.
  std::snprintf(text, sizeof text, "%05d", level);
  return text;
}

void CorvaneRecorder::Progression(std::string_view status, int level, int attempt,
                                  std::optional<int> seconds) {
  nlohmann::json params = {
      {"status", status}, {"progression", ProgressionName(level)}, {"level", level}, {"attempt", attempt}};
  // A start has no duration, so the key is left out altogether instead of being sent as zero.
  if (seconds) params["seconds"] = *seconds;
  engine_.GetTrace().Event("analytics", {{"name", "progression"}, {"params", params}});
}

void CorvaneRecorder::FireRoundStartEvent(int level, int attempt) {
  Progression("start", level, attempt, std::nullopt);
}

void CorvaneRecorder::FireRoundEndEvent(int level, int attempt, int playSeconds) {
  Progression("complete", level, attempt, playSeconds);
}

void CorvaneRecorder::FireRoundFailEvent(int level, int attempt, int playSeconds) {
  Progression("fail", level, attempt, playSeconds);
}

void CorvaneRecorder::FireSingleEvent(const std::string& singleEvent) {
  engine_.GetTrace().Event("analytics", {{"name", singleEvent}});
}

void CorvaneRecorder::FireSingleEvent(const std::string& singleEvent, float eventValue) {
  engine_.GetTrace().Event("analytics", {{"name", singleEvent}, {"value", eventValue}});
}

void CorvaneRecorder::FireErrorEvent(const std::string& errorEvent) {
  engine_.GetTrace().Event("analytics", {{"name", "error"}, {"params", {{"text", errorEvent}}}});
}

}  // namespace game
