#include "services/AdsManager.hpp"

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "economy/MoneyUI.hpp"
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
    GetEngine().Log().Info("a reward for " + std::string(EnumNames(reward)[static_cast<size_t>(reward)]) +
                           " without its offer open: nothing granted");
    return false;
  }
  offers_.erase(reward);
  granted_.insert(ticket);
  Dispatch(reward);
  return true;
}

// --- Videos answered late ------------------------------------------------------------------------

AdsManager::Video AdsManager::BindVideo(RewardFor reward) {
  Video video;
  video.reward = reward;
  video.offer = OfferTicket(reward);
  if (reward == RewardFor::MoneyMult) video.boundMoney = Single<GameCore>().RewardedMoneyExtra().value_or(0);
  return video;
}

AdsManager::Answer AdsManager::Settle(Video& video) {
  if (video.answered) return Drop(video, "the same video answered twice");
  video.answered = true;
  if (video.offer == 0) return Drop(video, "no offer was on screen when it opened");
  if (granted_.count(video.offer)) return Drop(video, "its offer was granted already");
  if (Answers(video.reward, video.offer)) return Answer::OnTime;
  // A revive rebuilds the lost level: once play has moved on it would tear up what is on the field.
  if (video.reward == RewardFor::Revive) return Drop(video, "a revive after its screen moved on");
  granted_.insert(video.offer);
  GetEngine().Log().Info("a watched video for " +
                         std::string(EnumNames(video.reward)[static_cast<size_t>(video.reward)]) +
                         " answered after its screen moved on: granted as it was offered");
  GrantLate(video);
  return Answer::Late;
}

void AdsManager::GrantLate(const Video& video) {
  if (video.reward != RewardFor::MoneyMult) {
    // Their screens grant fixed amounts, the same now as when the video opened.
    Dispatch(video.reward);
    return;
  }
  SavedProgress& saved = Single<GameData>().saved;
  saved.SetMoney(saved.Money() + video.boundMoney);
  if (auto* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
}

AdsManager::Answer AdsManager::Drop(const Video& video, std::string_view why) {
  GetEngine().Log().Info("a watched video for " +
                         std::string(EnumNames(video.reward)[static_cast<size_t>(video.reward)]) +
                         " was dropped: " + std::string(why));
  return Answer::Dropped;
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
