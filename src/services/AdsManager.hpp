#pragma once

#include <cstdint>
#include <functional>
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
// A screen that shows a rewarded offer opens it (OpenOffer), binding there what a watched video pays:
// the amount the screen shows now ("+$100", "$150", "3 keys", "+10 %"). The offer lasts until the
// screen closes (CloseOffer, CloseOffers) or its reward is granted. Every rewarded video is bound, as
// it opens, to the offer on screen then (the RewardGate does it for every rewarded placement the game
// opens), and its answer belongs to that offer:
//
//   - a watched video grants its offer once; a second answer of the same video, a video of an offer
//     granted already, or one opened while no offer was on screen grants nothing;
//   - a watched video whose screen has moved on meanwhile was still watched: it pays what was bound
//     when its offer opened (the league may have moved on since); an offer opened without a bound
//     grant (the revive, which would rebuild a level in the middle of play) is granted only while its
//     screen still shows it;
//   - a declined video grants nothing, and the offer stays.
//
// Every answer dropped, and every one granted late, is logged.
//
//   ads.OpenOffer(RewardFor::Keys, [room](bool) { room->AddKeys(); });  // the chest room shows "get keys"
//   ads.OpenRewarded(placements::kKeys, RewardFor::Keys);               // the get-keys button's handler
class AdsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void Describe(platform::FieldBuilder<AdsManager>& f);

  // What a granted offer pays; `onScreen`: its screen still shows it (else the video answered late).
  using Grant = std::function<void(bool onScreen)>;
  using Answer = std::function<void(bool watched)>;

  // The framework reports the placement ready now.
  bool IsAdReady(const std::string& placement);

  // --- Offers
  // Opens an offer of `reward` for the screen showing it now, paying `grant` when granted (without
  // one, the reward is dispatched by its kind when granted, and only while the offer is open); an open
  // offer of that kind stays as it is. Returns its ticket.
  std::uint64_t OpenOffer(RewardFor reward, Grant grant = {});
  // The screen no longer shows the offer: no new video can be opened for it.
  void CloseOffer(RewardFor reward);
  void CloseOffers();
  bool IsOfferOpen(RewardFor reward) const;
  // The ticket of the open offer of `reward`; 0 when none is open.
  std::uint64_t OfferTicket(RewardFor reward) const;
  // A watched video opened under `ticket` would be granted now.
  bool Answerable(RewardFor reward, std::uint64_t ticket) const;

  // The offer button's rewarded flow: opens `placement` with a callback bound to the offer of `reward`
  // open now. A watched video grants the reward (ProcessAfterRewarded) and sends the "Video" statistic
  // with the placement name, once; nothing else grants anything.
  void OpenRewarded(const std::string& placement, RewardFor reward);

  // Grants `state` to the offer whose video is answering now, else to the offer of that kind open now,
  // and closes it; true when granted. With neither (the screen moved on from an offer that cannot be
  // granted late, or the reward was granted already) nothing happens.
  bool ProcessAfterRewarded(RewardFor state);

  // --- The framework's side (RewardGate)
  // A rewarded video as it was opened: the offer on screen then (0 when none was).
  struct Video {
    RewardFor reward = RewardFor::Revive;
    std::uint64_t offer = 0;
    bool answered = false;
  };
  // Binds a rewarded video opening now to the offer of its kind on screen.
  Video VideoOpened(RewardFor reward);
  // Its answer came. A watched answer that may still be granted reaches `callback` as true, with
  // ProcessAfterRewarded bound to the video's offer; one that may not is dropped and logged; a
  // declined one reaches it as false.
  void VideoAnswered(Video& video, bool watched, const Answer& callback);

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
  // An offer, open or closed with a video of it still playing.
  struct Offer {
    RewardFor reward = RewardFor::Revive;
    Grant grant;  // empty: dispatched by its kind, and only while open
    bool open = true;
    int playing = 0;  // videos opened for it and not answered yet
  };

  // Grants `ticket`'s offer if it may be granted now; true when granted.
  bool GrantOffer(RewardFor reward, std::uint64_t ticket);
  // Why a watched video of `ticket` cannot be granted; empty when it can.
  std::string Unanswerable(RewardFor reward, std::uint64_t ticket) const;
  void LogDropped(RewardFor reward, std::string_view why);
  // Forgets a closed offer once no video of it can answer any more.
  void ForgetIfDone(std::uint64_t ticket);
  void Dispatch(RewardFor reward);

  template <class T>
  T* Found(platform::Ref<T>& ref);

  std::map<RewardFor, std::uint64_t> open_;  // the open offer of each kind
  std::map<std::uint64_t, Offer> offers_;    // by ticket
  std::set<std::uint64_t> granted_;          // tickets whose offer paid
  std::uint64_t answering_ = 0;              // the ticket whose video answers now
  std::uint64_t nextTicket_ = 1;
};

}  // namespace game
