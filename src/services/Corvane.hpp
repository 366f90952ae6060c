#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class AudioSource;
}

namespace game {

// Which way a resource went in a resource event.
enum class FlowType { Source, Sink };

// The analytics facade: progression events (a level or point started, passed, failed), named design
// events and error events for the analytics services; the key-value store and save-file helpers the
// game stores through; and small timers kept in the key-value store. Reached as
// GetEngine().Require<Corvane>().
class Corvane {
 public:
  virtual ~Corvane() = default;

  virtual void Init() = 0;
  // Flips the source's mute flag; returns the new mute state.
  virtual bool ToggleSound(platform::AudioSource& source) = 0;
  virtual void EnableSound(platform::AudioSource& source, bool enable) = 0;

  // The key-value store, written through at once.
  virtual void SavePrefData(const std::string& key, const std::string& value) = 0;
  virtual void SavePrefData(const std::string& key, int value) = 0;
  virtual std::string GetPrefStringData(const std::string& key) = 0;
  virtual int GetPrefIntData(const std::string& key) = 0;
  // A save file of its own under `key`; false when it could not be written.
  virtual bool SaveUserData(const std::string& key, const nlohmann::ordered_json& value) = 0;
  // The stored value under `key`; nothing when there is none or it cannot be read.
  virtual std::optional<nlohmann::json> GetUserData(const std::string& key) = 0;

  // Timers: whole or fractional seconds since their stamp, never negative; 0 without a stamp.
  virtual int SecondsPassedFromLastInterstitial() = 0;
  virtual void SaveInterstitialTimeStamp(int modifier) = 0;
  virtual void StartRoundTimeStamp() = 0;
  virtual int GetRoundSeconds() = 0;
  virtual void StartGameTimer() = 0;
  virtual float GetGamePlayInSeconds() = 0;
  // The daily reward is not part of this game: throws std::logic_error.
  virtual int ProcessDailyReward() = 0;

  virtual void NavigateToStorePage() = 0;
  virtual void NavigateToFacebookPage() = 0;

  virtual void FireRoundStartEvent(int level, int attempt) = 0;
  virtual void FireRoundEndEvent(int level, int attempt, int playSeconds) = 0;
  virtual void FireRoundFailEvent(int level, int attempt, int playSeconds) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent, float eventValue) = 0;
  virtual void FireResourceEvent(FlowType flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) = 0;
  virtual void FireErrorEvent(const std::string& errorEvent) = 0;
};

}  // namespace game
