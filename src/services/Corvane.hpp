#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace game {

// The analytics facade: progression events (a level or point started, passed, failed), named design
// events and error events, and the round and game timers.
class Corvane {
 public:
  virtual ~Corvane() = default;

  virtual void Init() = 0;
  virtual void StartRoundTimeStamp() = 0;
  // Whole seconds since the last StartRoundTimeStamp; 0 before the first.
  virtual int GetRoundSeconds() = 0;
  virtual void StartGameTimer() = 0;
  virtual float GetGamePlayInSeconds() = 0;

  virtual void FireRoundStartEvent(int level, int attempt) = 0;
  virtual void FireRoundEndEvent(int level, int attempt, int playSeconds) = 0;
  virtual void FireRoundFailEvent(int level, int attempt, int playSeconds) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent, float eventValue) = 0;
  virtual void FireErrorEvent(const std::string& errorEvent) = 0;
};

}  // namespace game
