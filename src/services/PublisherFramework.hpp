#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {
class Engine;
}

namespace game {

// A rectangle of the screen in pixels (x, y from the top left), where a native ad is laid out.
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The regional publisher's service framework: ad placements, statistics, its exit dialog, the
// more-games and privacy pages and the cross-promotion item. Every call is made on the main thread,
// and callbacks come back on it.
class PublisherFramework {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;
  virtual ~PublisherFramework() = default;

  // Ads. A rewarded placement is opened with a callback, called once: true when the reward was earned.
  virtual void OpenAd(const std::string& placement, RewardCallback callback = {}) = 0;
  virtual void CloseAd(const std::string& placement) = 0;
  virtual bool IsAdReady(const std::string& placement) = 0;
  virtual void OpenNativeAd(const AdRect& area, const std::string& placement) = 0;

  // Statistics.
  virtual void StartLevel(const std::string& level) = 0;
  virtual void FinishLevel(const std::string& level, const std::string& score) = 0;
  virtual void FailLevel(const std::string& level, const std::string& score) = 0;
  virtual void TJCustomEvent(const std::string& eventId, const std::string& label) = 0;
  virtual void TJCustomEvent(const std::string& eventId,
                             const std::map<std::string, std::string>& attributes) = 0;

  // Exit dialog and pages.
  virtual bool IsSupportExit() = 0;
  virtual void OpenExitDialog() = 0;
  virtual void OpenMoreGame() = 0;
  virtual void OpenPrivacyPolicy() = 0;

  // Cross-promotion.
  virtual bool IsHaveHotPushItem() = 0;
  virtual void SetPushItemVisible(bool visible) = 0;

  // The framework as the game uses it: the ads manager's gate in front of rewarded videos once there
  // is one (RewardGate), else Underlying().
  static PublisherFramework& Get(platform::Engine& engine);
  // The framework itself: the engine service the program provided (throws when it provided none).
  static PublisherFramework& Underlying(platform::Engine& engine);
};

}  // namespace game
