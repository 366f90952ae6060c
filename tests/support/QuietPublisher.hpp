#pragma once

// A publisher framework that does nothing and has every ad ready: test fakes derive from it and
// record only the calls they look at.

#include <map>
#include <string>

#include "services/PublisherFramework.hpp"

namespace test_support {

class QuietPublisher : public game::PublisherFramework {
 public:
  void OpenAd(const std::string&, RewardCallback) override {}
  void CloseAd(const std::string&) override {}
  bool IsAdReady(const std::string&) override { return true; }
  void OpenNativeAd(const game::AdRect&, const std::string&) override {}
  void StartLevel(const std::string&) override {}
  void FinishLevel(const std::string&, const std::string&) override {}
  void FailLevel(const std::string&, const std::string&) override {}
  void TJCustomEvent(const std::string&, const std::string&) override {}
  void TJCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}
  bool IsSupportExit() override { return false; }
  void OpenExitDialog() override {}
  void OpenMoreGame() override {}
  void OpenPrivacyPolicy() override {}
  bool IsHaveHotPushItem() override { return false; }
  void SetPushItemVisible(bool) override {}
};

}  // namespace test_support
