/*
 * Puts the ads manager between a rewarded video and its callback. The placement name is mapped to
 * a reward, the manager registers the opened video, and the answer is passed to the manager
 * together with the original callback.
 */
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
  // If there is no callback, no known reward or no manager, there is nothing to bind, so the call
  // passes through unchanged.
  if (!callback || !reward || !ads) {
    Inner().OpenAd(placement, std::move(callback));
    return;
  }
  // The video is registered before the inner call because the framework may answer while still
  // inside OpenAd. Copies of the stored callback share this one record through the pointer.
  auto video = std::make_shared<AdsManager::Video>(ads->VideoOpened(*reward));
  platform::Ref<AdsManager> manager = ads_;
  Inner().OpenAd(placement, [manager, video, callback = std::move(callback)](bool watched) {
    // The lambda holds a reference to the manager and not to the gate. If the manager is gone when
    // the answer arrives, the answer is dropped and the callback is not run.
    if (AdsManager* owner = manager.Get()) owner->VideoAnswered(*video, watched, callback);
  });
}

}  // namespace game
