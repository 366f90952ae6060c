#pragma once

#include <deque>

#include "platform/engine/LaunchSettings.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

// The framework's local stand-in: every call becomes a trace event ("ad" for the ad operations,
// "analytics" for the statistics), and the ads answer as the program was told with --ads:
// Ready — every placement is ready and every rewarded video pays; None — nothing is ready;
// Decline — placements are ready but every rewarded video is closed early, so nothing is granted.
// When a script answers the videos, a ready rewarded placement waits for AnswerReward. It has no exit
// dialog and no promotion item. The "Rewarded" trace event of a video answered through AnswerReward
// carries "held": true.
class RecordingPublisher : public PublisherFramework {
 public:
  RecordingPublisher(platform::Engine& engine, platform::LaunchSettings::Ads ads, bool answersFromScript);

  void OpenAd(const std::string& placement, RewardCallback callback = {}) override;
  void CloseAd(const std::string& placement) override;
  bool IsAdReady(const std::string& placement) override;
  void OpenNativeAd(const AdRect& area, const std::string& placement) override;

  void StartLevel(const std::string& level) override;
  void FinishLevel(const std::string& level, const std::string& score) override;
  void FailLevel(const std::string& level, const std::string& score) override;
  void TJCustomEvent(const std::string& eventId, const std::string& label) override;
  void TJCustomEvent(const std::string& eventId,
                     const std::map<std::string, std::string>& attributes) override;

  bool IsSupportExit() override;
  void OpenExitDialog() override;
  void OpenMoreGame() override;
  void OpenPrivacyPolicy() override;

  bool IsHaveHotPushItem() override;
  void SetPushItemVisible(bool visible) override;

  // Answers the oldest rewarded video still waiting; false when none waits.
  bool AnswerReward(bool granted);
  size_t PendingRewards() const { return pending_.size(); }

 private:
  struct Pending {
    std::string placement;
    RewardCallback callback;
  };
  void Ad(std::string_view op, const std::string& placement);
  void Stat(std::string_view name, const std::map<std::string, std::string>& params);
  // `held`: the video waited for AnswerReward (its trace event says so).
  void Pay(const std::string& placement, const RewardCallback& callback, bool granted, bool held = false);

  platform::Engine& engine_;
  platform::LaunchSettings::Ads ads_;
  bool answersFromScript_;
  std::deque<Pending> pending_;
};

}  // namespace game
