#include "services/RewardGate.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/scene/Ref.hpp"
#include "services/AdsManager.hpp"

namespace game {

std::optional<RewardFor> RewardGate::RewardOf(const std::string& placement) {
  static constexpr std::array<std::pair<std::string_view, RewardFor>, 5> kRewarded = {{
      {placements::kRevive, RewardFor::Revive},
      {placements::kShopMoney, RewardFor::Money},
      {placements::kSectionProgress, RewardFor::SectionProgress},
      {placements::kMoneyMult, RewardFor::MoneyMult},
      {placements::kKeys, RewardFor::Keys},
  }};
  for (auto& [name, reward] : kRewarded) {
    if (name == placement) return reward;
  }
  return std::nullopt;
}

void RewardGate::OpenAd(const std::string& placement, RewardCallback callback) {
  std::optional<RewardFor> reward = RewardOf(placement);
  AdsManager* ads = ads_.Get();
  if (!callback || !reward || !ads) {
    Inner().OpenAd(placement, std::move(callback));
    return;
  }
  auto video = std::make_shared<AdsManager::Video>(ads->BindVideo(*reward));
  platform::Ref<AdsManager> manager = ads_;
  Inner().OpenAd(placement, [manager, video, placement, callback = std::move(callback)](bool watched) {
    if (!watched) {
      callback(false);
      return;
    }
    AdsManager* owner = manager.Get();
    if (!owner) return;
    switch (owner->Settle(*video)) {
      case AdsManager::Answer::OnTime:
        callback(true);  // the screen grants it, as it asked
        break;
      case AdsManager::Answer::Late:
        // Granted already; the caller's callback would grant whatever offer is open now.
        PublisherFramework::Get(owner->GetEngine()).TJCustomEvent("Video", placement);
        break;
      case AdsManager::Answer::Dropped:
        break;
    }
  });
}

}  // namespace game
