#pragma once

#include <optional>
#include <string>

#include "platform/scene/Ref.hpp"
#include "services/PublisherFramework.hpp"
#include "services/RewardFor.hpp"

namespace platform {
class Engine;
}

namespace game {

class AdsManager;

// The publisher framework as the game reaches it once its ads manager is up (AdsManager provides it;
// PublisherFramework::Get answers it first). Every call goes through to the framework underneath;
// a rewarded video's callback is bound to the offer on screen when the video was opened, so that a
// watched video is reported (true) only while that very offer may still be granted, and
// ProcessAfterRewarded inside the callback grants that offer. An answer that comes twice, after the
// offer was granted, or after its screen moved on from an offer that cannot be granted late is dropped
// (see AdsManager); a declined video is reported as it is.
class RewardGate : public PublisherFramework {
 public:
  RewardGate(platform::Engine& engine, platform::Ref<AdsManager> ads)
      : engine_(engine), ads_(std::move(ads)) {}

  // What a rewarded placement grants; nullopt for the other placements.
  static std::optional<RewardFor> RewardOf(const std::string& placement);

  void OpenAd(const std::string& placement, RewardCallback callback = {}) override;
  void CloseAd(const std::string& placement) override { Inner().CloseAd(placement); }
  bool IsAdReady(const std::string& placement) override { return Inner().IsAdReady(placement); }
  void OpenNativeAd(const AdRect& area, const std::string& placement) override {
    Inner().OpenNativeAd(area, placement);
  }

  void StartLevel(const std::string& level) override { Inner().StartLevel(level); }
  void FinishLevel(const std::string& level, const std::string& score) override {
    Inner().FinishLevel(level, score);
  }
  void FailLevel(const std::string& level, const std::string& score) override {
    Inner().FailLevel(level, score);
  }
  void TJCustomEvent(const std::string& eventId, const std::string& label) override {
    Inner().TJCustomEvent(eventId, label);
  }
  void TJCustomEvent(const std::string& eventId,
                     const std::map<std::string, std::string>& attributes) override {
    Inner().TJCustomEvent(eventId, attributes);
  }

  bool IsSupportExit() override { return Inner().IsSupportExit(); }
  void OpenExitDialog() override { Inner().OpenExitDialog(); }
  void OpenMoreGame() override { Inner().OpenMoreGame(); }
  void OpenPrivacyPolicy() override { Inner().OpenPrivacyPolicy(); }

  bool IsHaveHotPushItem() override { return Inner().IsHaveHotPushItem(); }
  void SetPushItemVisible(bool visible) override { Inner().SetPushItemVisible(visible); }

 private:
  PublisherFramework& Inner() { return PublisherFramework::Underlying(engine_); }

  platform::Engine& engine_;
  platform::Ref<AdsManager> ads_;
};

}  // namespace game
