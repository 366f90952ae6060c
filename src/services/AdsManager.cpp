/*
 * Tracks rewarded offers by ticket and decides whether a watched video still pays. A video takes
 * the ticket of the open offer in VideoOpened, and VideoAnswered checks that ticket before running
 * the callback, which normally leads through ProcessAfterRewarded to GrantOffer. Each ticket in
 * open_ has an entry in offers_ marked open, and closing or granting updates both maps together. A
 * closed entry stays while its videos are playing, and a paid ticket moves to granted_ so that
 * later answers can be told apart.
 */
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

namespace {

std::string VideoFor(RewardFor reward) {
  return "a watched video for " + std::string(EnumNames(reward)[static_cast<size_t>(reward)]);
}

}  // namespace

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
  // Fills an unset reference from the scene and keeps it, so the search is repeated only while
  // nothing is found. The result can be null.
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

std::uint64_t AdsManager::OpenOffer(RewardFor reward, Grant grant) {
  // A repeated call keeps the first ticket and the first grant; the new grant is discarded.
  if (std::uint64_t open = OfferTicket(reward)) return open;
  const std::uint64_t ticket = nextTicket_++;
  open_[reward] = ticket;
  offers_[ticket] = Offer{reward, std::move(grant)};
  return ticket;
}

void AdsManager::CloseOffer(RewardFor reward) {
  auto found = open_.find(reward);
  if (found == open_.end()) return;
  const std::uint64_t ticket = found->second;
  open_.erase(found);
  // Marked closed before ForgetIfDone, which leaves open offers alone.
  offers_[ticket].open = false;
  ForgetIfDone(ticket);
}

// Each CloseOffer erases its entry from open_, which is what ends the loop.
void AdsManager::CloseOffers() {
  while (!open_.empty()) CloseOffer(open_.begin()->first);
}

bool AdsManager::IsOfferOpen(RewardFor reward) const {
  return open_.count(reward) != 0;
}

std::uint64_t AdsManager::OfferTicket(RewardFor reward) const {
  auto found = open_.find(reward);
  return found == open_.end() ? 0 : found->second;
}

bool AdsManager::Answerable(RewardFor reward, std::uint64_t ticket) const {
  return Unanswerable(reward, ticket).empty();
}

// The single rule for both Answerable and GrantOffer. The order matters: a granted ticket has also
// left offers_, so checking granted_ first gives the accurate reason.
std::string AdsManager::Unanswerable(RewardFor reward, std::uint64_t ticket) const {
  if (ticket == 0) return "no offer was on screen";
  if (granted_.count(ticket)) return "its offer was granted already";
  auto found = offers_.find(ticket);
  if (found == offers_.end() || found->second.reward != reward) return "its offer is gone";
  // A bound grant can pay after the screen has closed; without one the offer must still be open.
  if (found->second.open || found->second.grant) return "";
  // A revive rebuilds the lost level: once play has moved on it would tear up what is on the field.
  return reward == RewardFor::Revive ? "a revive after its screen moved on" : "its screen moved on";
}

void AdsManager::ForgetIfDone(std::uint64_t ticket) {
  auto found = offers_.find(ticket);
  if (found == offers_.end() || found->second.open) return;
  // A closed offer waits for the videos still playing for it: each is granted or told why not.
  if (found->second.playing <= 0) offers_.erase(found);
}

// --- The rewarded flow ---------------------------------------------------------------------------

void AdsManager::OpenRewarded(const std::string& placement, RewardFor reward) {
  rewardForState = reward;
  rewardedIsWatched = false;
  rewardedIsClosed = false;
  // The callback holds a reference instead of a raw pointer, so an answer that comes after this
  // manager is gone does nothing.
  platform::Ref<AdsManager> self = SelfRef<AdsManager>();
  // Through the gate, which binds the video to the offer open now.
  PublisherFramework::Get(GetEngine()).OpenAd(placement, [self, reward, placement](bool watched) {
    AdsManager* ads = self.Get();
    if (!ads) return;
    ads->rewardedIsClosed = true;
    ads->rewardedIsWatched = watched;
    // The statistic is sent only when the reward was really granted, so a dropped or declined
    // video is not counted.
    if (!watched || !ads->ProcessAfterRewarded(reward)) return;
    PublisherFramework::Get(ads->GetEngine()).TJCustomEvent("Video", placement);
  });
}

AdsManager::Video AdsManager::VideoOpened(RewardFor reward) {
  Video video{reward, OfferTicket(reward)};
  // Tickets start at 1, so ticket 0, meaning no offer, finds nothing here and the video is left
  // uncounted.
  auto found = offers_.find(video.offer);
  if (found != offers_.end()) ++found->second.playing;
  return video;
}

// Example: two videos open under ticket 1 and its screen closes. The first watched answer lowers
// playing from 2 to 1, then grants and erases the offer; the second finds ticket 1 in granted_ and
// is dropped with a log line.
void AdsManager::VideoAnswered(Video& video, bool watched, const Answer& callback) {
  if (video.answered) {
    LogDropped(video.reward, "the same video answered twice");
    return;
  }
  video.answered = true;
  auto found = offers_.find(video.offer);
  if (found != offers_.end()) --found->second.playing;
  if (!watched) {
    // The offer may have closed during the video, and this may have been the last answer it was
    // kept for.
    ForgetIfDone(video.offer);
    if (callback) callback(false);
    return;
  }
  // A dropped video does not call the callback at all, not even with false.
  if (std::string why = Unanswerable(video.reward, video.offer); !why.empty()) {
    LogDropped(video.reward, why);
    ForgetIfDone(video.offer);
    return;
  }
  // Saved and restored so that an answer arriving inside the callback does not lose the outer
  // video's ticket.
  const std::uint64_t outer = answering_;
  answering_ = video.offer;
  if (callback) callback(true);
  answering_ = outer;
  // Does nothing if the callback granted the offer; otherwise a closed offer with no more videos
  // is removed here.
  ForgetIfDone(video.offer);
}

void AdsManager::LogDropped(RewardFor reward, std::string_view why) {
  GetEngine().Log().Info(VideoFor(reward) + " was dropped: " + std::string(why));
}

bool AdsManager::GrantOffer(RewardFor reward, std::uint64_t ticket) {
  if (std::string why = Unanswerable(reward, ticket); !why.empty()) {
    LogDropped(reward, why);
    return false;
  }
  auto found = offers_.find(ticket);
  // The grant is moved out and all bookkeeping finished before it runs, so a grant that opens a
  // new offer or asks for this reward again sees the ticket as already paid.
  Grant grant = std::move(found->second.grant);
  const bool onScreen = found->second.open;
  offers_.erase(found);
  granted_.insert(ticket);
  // An open offer is the one open_ holds for its kind, so erasing by kind removes exactly this
  // ticket.
  if (onScreen) open_.erase(reward);
  if (!onScreen) {
    GetEngine().Log().Info(VideoFor(reward) +
                           " answered after its screen moved on: granted as it was offered");
  }
  if (grant) {
    grant(onScreen);
  } else {
    // Reached only while the offer was open, since Unanswerable refuses a closed one without a
    // grant.
    Dispatch(reward);
  }
  return true;
}

bool AdsManager::ProcessAfterRewarded(RewardFor state) {
  // The answering video's own offer comes first, even if the screen has since opened a newer one
  // of the same kind. A different kind, or no answer in progress, falls back to the open offer;
  // with none open the ticket is 0, which is refused and logged.
  auto answering = offers_.find(answering_);
  if (answering != offers_.end() && answering->second.reward == state) return GrantOffer(state, answering_);
  return GrantOffer(state, OfferTicket(state));
}

void AdsManager::Dispatch(RewardFor reward) {
  switch (reward) {
    case RewardFor::Revive:
      Single<GameCore>().Revive();
      break;
    case RewardFor::Money:
      // If the target screen is not in the scene, nothing is paid, although the ticket already
      // counts as granted.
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
