#include "services/AdsManager.hpp"

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/UI_GetMoneyShop.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/GameUI.hpp"
#include "progression/UI_InternetConnectionErrorUI.hpp"
#include "services/PublisherFramework.hpp"
#include "services/RewardGate.hpp"

namespace game {

void AdsManager::Describe(platform::FieldBuilder<AdsManager>& f) {
  f.Field("internetConnectionUI", &AdsManager::internetConnectionUI)
      .Field("rewardScreenUI", &AdsManager::rewardScreenUI)
      .Field("getMoneyButton", &AdsManager::getMoneyButton)
      .Field("chestRoomProcessor", &AdsManager::chestRoomProcessor);
}

bool AdsManager::IsAdReady(const std::string& placement) {
  return PublisherFramework::Get(GetEngine()).IsAdReady(placement);
}

template <class T>
T* AdsManager::Found(platform::Ref<T>& ref) {
  if (!ref) {
    if (T* found = GetScene().Instance<T>()) ref = found->template SelfRef<T>();
  }
  return ref.Get();
}

void AdsManager::Awake() {
  // From now on the game's rewarded videos go through this manager's offers.
  platform::Engine& engine = GetEngine();
  engine.Provide(std::make_shared<RewardGate>(engine, SelfRef<AdsManager>()));
}

// --- Offers --------------------------------------------------------------------------------------

std::uint64_t AdsManager::OpenOffer(RewardFor reward) {
  auto [it, opened] = offers_.try_emplace(reward, nextTicket_);
  if (opened) ++nextTicket_;
  return it->second;
}

void AdsManager::CloseOffer(RewardFor reward) {
  offers_.erase(reward);
}

void AdsManager::CloseOffers() {
  offers_.clear();
}

bool AdsManager::IsOfferOpen(RewardFor reward) const {
  return offers_.count(reward) != 0;
}

std::uint64_t AdsManager::OfferTicket(RewardFor reward) const {
  auto found = offers_.find(reward);
  return found == offers_.end() ? 0 : found->second;
}

// --- The rewarded flow ---------------------------------------------------------------------------

void AdsManager::OpenRewarded(const std::string& placement, RewardFor reward) {
  const std::uint64_t ticket = OfferTicket(reward);
  rewardForState = reward;
  rewardedIsWatched = false;
  rewardedIsClosed = false;
  platform::Ref<AdsManager> self = SelfRef<AdsManager>();
  PublisherFramework::Get(GetEngine()).OpenAd(placement, [self, reward, ticket, placement](bool watched) {
    AdsManager* ads = self.Get();
    if (!ads) return;
    ads->rewardedIsClosed = true;
    ads->rewardedIsWatched = watched;
    if (!watched) return;
    if (!ads->GrantOffer(reward, ticket)) return;
    PublisherFramework::Get(ads->GetEngine()).TJCustomEvent("Video", placement);
  });
}

bool AdsManager::GrantOffer(RewardFor reward, std::uint64_t ticket) {
  if (!Answers(reward, ticket)) {
    GetEngine().Log().Info(std::string("a reward for ") +
                           std::string(EnumNames(reward)[static_cast<size_t>(reward)]) +
                           " came after its offer was gone: nothing granted");
    return false;
  }
  offers_.erase(reward);
  Dispatch(reward);
  return true;
}

bool AdsManager::ProcessAfterRewarded(RewardFor state) {
  return GrantOffer(state, OfferTicket(state));
}

void AdsManager::Dispatch(RewardFor reward) {
  switch (reward) {
    case RewardFor::Revive:
      Single<GameCore>().Revive();
      break;
    case RewardFor::Money:
      if (UI_GetMoneyShop* shop = Found(getMoneyButton)) shop->GetMoneyAfterReward();
      break;
    case RewardFor::SectionProgress:
      if (RewardScreenUI* screen = Found(rewardScreenUI)) screen->RewardedProcessing();
      break;
    case RewardFor::MoneyMult:
      Single<GameCore>().AddMoneyOnRewarded();
      break;
    case RewardFor::Keys:
      if (ChestRoomProcessor* chests = Found(chestRoomProcessor)) chests->AddKeys();
      break;
  }
}

}  // namespace game
