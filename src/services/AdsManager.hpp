#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "services/InterstitialFor.hpp"
#include "services/RewardFor.hpp"

namespace game {

class ChestRoomProcessor;
class GameCore;
class GameData;
class GameUI;
class RewardScreenUI;
class UI_GetMoneyShop;
class UI_InternetConnectionErrorUI;

// The placement names the game shows its ads under.
namespace placements {
inline constexpr const char* kBanner = "banner";
inline constexpr const char* kNative = "load_msg";
inline constexpr const char* kRevive = "level_fail_mfzs";
inline constexpr const char* kReviveDeclined = "level_fail";
inline constexpr const char* kSectionProgress = "skin_mfzs";
inline constexpr const char* kSectionProgressDeclined = "game_win";
inline constexpr const char* kMoneyMult = "double_mfzs";
inline constexpr const char* kMoneyMultDeclined = "game_out";
inline constexpr const char* kLevelWin = "level_win";
inline constexpr const char* kKeys = "box_mfzs";
inline constexpr const char* kKeysDeclined = "game_fail";
inline constexpr const char* kShopMoney = "home_mfzs";
inline constexpr const char* kExit = "exit_game";
}  // namespace placements

// The rewarded videos: which screen offers which reward, and granting it.
//
// A screen that shows a rewarded offer opens it (OpenOffer); the offer lasts until the screen closes
// (CloseOffers) or its reward is granted. Every rewarded video is bound, as it opens, to the offer on
// screen then and to what it would grant (BindVideo; the RewardGate does it for every rewarded
// placement the game opens). A watched video whose offer is still open is granted by its screen, and
// the offer closes. A watched video that answers after its screen moved on was still watched: money,
// a money multiplier, keys and section progress are granted as they were bound (the league may have
// moved on since), a revive is dropped, since it would rebuild a level in the middle of play. Each
// offer and each video is granted at most once; every answer dropped is logged.
//
//   ads.OpenOffer(RewardFor::Revive);                              // the game-over screen shows "revive"
//   ads.OpenRewarded(placements::kRevive, RewardFor::Revive);      // the revive button's handler
class AdsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void Describe(platform::FieldBuilder<AdsManager>& f);
  // The data record's ads manager, else the scene's one; nullptr when there is none.

  // The framework reports the placement ready now.
  bool IsAdReady(const std::string& placement);

  // --- Offers
  // Opens an offer of `reward` for the screen showing it now (an open one of that kind stays as it is);
  // returns its ticket.
  std::uint64_t OpenOffer(RewardFor reward);
  void CloseOffer(RewardFor reward);
  void CloseOffers();
  bool IsOfferOpen(RewardFor reward) const;
  // The ticket of the open offer of `reward`; 0 when none is open.
  std::uint64_t OfferTicket(RewardFor reward) const;
  // A watched video opened under `ticket` may be granted now: its offer is the one still open.
  bool Answers(RewardFor reward, std::uint64_t ticket) const {
    return ticket != 0 && OfferTicket(reward) == ticket;
  }

  // --- Videos
  // A rewarded video as it was opened: the offer on screen then (0 when none was) and, for a money
  // multiplier, the money it adds, bound then.
  struct Video {
    RewardFor reward = RewardFor::Revive;
    std::uint64_t offer = 0;
    int boundMoney = 0;
    bool answered = false;
  };
  enum class Answer {
    OnTime,  // its offer is still open: the caller grants it through ProcessAfterRewarded
    Late,    // granted here, as bound
    Dropped  // nothing to grant (logged)
  };
  // Binds a rewarded video opening now to the offer on screen and to what it grants.
  Video BindVideo(RewardFor reward);
  // Settles a watched video's answer (see the class comment).
  Answer Settle(Video& video);

  // The offer button's rewarded flow: opens `placement` with a callback bound to the offer of `reward`
  // open now. A watched video grants the reward (ProcessAfterRewarded) and sends the "Video" statistic
  // with the placement name, once, while that offer is open; nothing else grants anything.
  void OpenRewarded(const std::string& placement, RewardFor reward);

  // Grants `state` to the offer of that kind open now, if there is one, and closes it; true when
  // granted. Without an open offer (the screen moved on, or the reward was granted already) nothing
  // happens.
  bool ProcessAfterRewarded(RewardFor state);

  // Designer references.
  platform::Ref<UI_InternetConnectionErrorUI> internetConnectionUI;
  platform::Ref<RewardScreenUI> rewardScreenUI;
  platform::Ref<UI_GetMoneyShop> getMoneyButton;
  platform::Ref<ChestRoomProcessor> chestRoomProcessor;

  // Bookkeeping of the last videos; no rule reads it.
  RewardFor rewardForState = RewardFor::Revive;
  bool rewardedIsWatched = false;
  bool rewardedIsClosed = false;
  bool interstitialIsWatched = false;
  bool interstitialIsClosed = false;
  InterstitialFor interstitialForState = InterstitialFor::NextLevel;

 protected:
  void Awake() override;

 private:
  // Grants `ticket`'s offer if it is still the open one; true when granted.
  bool GrantOffer(RewardFor reward, std::uint64_t ticket);
  void Dispatch(RewardFor reward);
  void GrantLate(const Video& video);
  Answer Drop(const Video& video, std::string_view why);

  template <class T>
  T* Found(platform::Ref<T>& ref);

  std::map<RewardFor, std::uint64_t> offers_;
  std::set<std::uint64_t> granted_;  // offers whose reward was given
  std::uint64_t nextTicket_ = 1;
};

}  // namespace game
