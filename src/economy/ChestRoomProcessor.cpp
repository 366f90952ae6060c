/*
 * Runs the bonus room where keys open chests: it deals out the prizes, counts the keys down and
 * switches between the room's buttons. Each enabling deals afresh, giving one random chest the
 * best prize, a disc or money, and then filling others with low, medium and high sums. Spending a
 * key leads, after a delay, to the offer of more keys or to the next game, depending on whether
 * locked chests remain. Key count, owned discs and league position come from the shared game data,
 * while the prize choice is kept in the room's own fields.
 */
#include "economy/ChestRoomProcessor.hpp"

#include <algorithm>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/ChestUI.hpp"
#include "economy/Key.hpp"
#include "economy/KeysBar.hpp"
#include "environment/ColorsManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Image.hpp"
#include "progression/EndScreenElements.hpp"
#include "progression/League.hpp"
#include "services/AdsManager.hpp"

namespace game {

namespace {

// The list must not be empty, which the NotEmpty rules in Describe demand, and the draw relies on
// Range leaving out its upper bound.
int Draw(platform::Random& random, const std::vector<int>& amounts) {
  return amounts[static_cast<size_t>(random.Range(0, static_cast<int>(amounts.size())))];
}

}  // namespace

void ChestRoomProcessor::Describe(platform::FieldBuilder<ChestRoomProcessor>& f) {
  using namespace platform::rules;
  using P = ChestRoomProcessor;
  f.Field("chests", &P::chests)
      .Field("keysBar", &P::keysBar)
      .Field("keysBarObject", &P::keysBarObject)
      .Field("bestPrizeDiscImage", &P::bestPrizeDiscImage)
      .Field("moneyImageObject", &P::moneyImageObject)
      .Field("hideKeysBarDelay", &P::hideKeysBarDelay, AtLeast(0))
      .Field("getKeysButton", &P::getKeysButton)
      .Field("getKeysAnimator", &P::getKeysAnimator)
      .Field("noThanksButton", &P::noThanksButton)
      .Field("nextGameButton", &P::nextGameButton)
      .Field("discIsPrizeChance", &P::discIsPrizeChance)
      .Field("lowMoneyAmount", &P::lowMoneyAmount, NotEmpty())
      .Field("lowMoneyChestsCount", &P::lowMoneyChestsCount, AtLeast(0))
      .Field("mediumMoneyAmount", &P::mediumMoneyAmount, NotEmpty())
      .Field("mediumMoneyChestsCount", &P::mediumMoneyChestsCount, AtLeast(0))
      .Field("highMoneyAmount", &P::highMoneyAmount, NotEmpty())
      .Field("highMoneyChestsCount", &P::highMoneyChestsCount, AtLeast(0))
      .Field("bestMoneyAmount", &P::bestMoneyAmount, NotEmpty())
      .Field("maxUnlockDiscIndex", &P::maxUnlockDiscIndex, AtLeast(0))
      .Check("chests",
             [](const P& room) {
               // With 4 low, 3 medium and 1 high money chests the room needs 1 + 4 + 3 + 1 = 9;
               // more are accepted, but the surplus gets no prize from the deal.
               const int needed =
                   1 + room.lowMoneyChestsCount + room.mediumMoneyChestsCount + room.highMoneyChestsCount;
               if (static_cast<int>(room.chests.size()) < needed)
                 throw platform::FieldError("the room needs " + std::to_string(needed) +
                                            " chests (the best one and every money chest), has " +
                                            std::to_string(room.chests.size()));
             })
      .Operation("ShowKeysBar", &P::ShowKeysBar)
      .Operation("ShowGetKeysButton", &P::ShowGetKeysButton)
      .Operation("ShowNextGameButton", &P::ShowNextGameButton)
      .Operation("PopGetKeysButton", &P::PopGetKeysButton)
      .Operation("AddKeys", &P::AddKeys);
}

void ChestRoomProcessor::OnEnable() {
  CalculateChestTressure();
  ShowKeysBar();
}

// --- The treasure --------------------------------------------------------------------------------

std::vector<int> ChestRoomProcessor::CandidateDiscs() {
  const std::vector<bool>& owned = Single<GameData>().saved.DiskSkinUnlockState();
  const int skins = static_cast<int>(Single<ColorsManager>().DiscColorContainers().size());
  // The end is exclusive and the smallest limit wins: with a maximum of 40, 25 skins and 1000
  // owned entries, discs 0 to 24 are considered. This keeps an index valid both for the skin's
  // colours and for the owned list.
  const int end = std::min({maxUnlockDiscIndex, skins, static_cast<int>(owned.size())});
  std::vector<int> candidates;
  for (int i = 0; i < end; ++i) {
    if (!owned[static_cast<size_t>(i)]) candidates.push_back(i);
  }
  return candidates;
}

void ChestRoomProcessor::CalculateChestTressure() {
  platform::Random& random = GetEngine().GetRandom();
  isFirstDiscFounded = false;
  // Holds the chests that have no prize yet; unset references are left out, so the draws below
  // pick only from real ones.
  std::vector<ChestUI*> left;
  for (auto& chest : chests) {
    if (ChestUI* found = chest.Get()) left.push_back(found);
  }
  if (left.empty()) return;
  ChestUI* best = left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
  const std::vector<int> candidates = CandidateDiscs();
  hasDiscToWin_ = !candidates.empty();
  // With no disc left to win, the chance is not drawn at all and the prize is money.
  const bool disc = hasDiscToWin_ && random.Value() < discIsPrizeChance;
  // The disc is chosen even when the chance went to money, so the best chest and the room know a
  // candidate either way; with no candidates the field keeps its earlier value.
  if (hasDiscToWin_)
    chosenDiscIndex = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  const int bestMoney = Draw(random, bestMoneyAmount);
  best->InitChest(true, disc, chosenDiscIndex, bestMoney);
  bestPrizeChest = best->SelfRef<ChestUI>();
  // The best chest must leave the list before the money is dealt, or a money draw could overwrite
  // its prize.
  std::erase(left, best);
  ShowBestPrize(disc);
  HideMoneyChests(left, lowMoneyChestsCount, lowMoneyAmount);
  HideMoneyChests(left, mediumMoneyChestsCount, mediumMoneyAmount);
  HideMoneyChests(left, highMoneyChestsCount, highMoneyAmount);
}

// Fills up to `count` random chests and takes each one off the shared list, so that the next call
// cannot deal to it again. It stops early when the list runs out.
void ChestRoomProcessor::HideMoneyChests(std::vector<ChestUI*>& left, int count,
                                         const std::vector<int>& amounts) {
  platform::Random& random = GetEngine().GetRandom();
  for (int i = 0; i < count && !left.empty(); ++i) {
    auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
    (*at)->InitChest(false, false, 0, Draw(random, amounts));
    left.erase(at);
  }
}

// Shows either the disc or the money picture, never both. The disc's look comes from
// chosenDiscIndex, which must be set before this call.
void ChestRoomProcessor::ShowBestPrize(bool disc) {
  if (platform::Image* preview = bestPrizeDiscImage.Get()) {
    preview->GetObject().SetActive(disc);
    if (disc) ShowDiscPreview(preview, chosenDiscIndex);
  }
  platform::SetActive(moneyImageObject, !disc);
}

void ChestRoomProcessor::ShowDiscPreview(platform::Image* image, int index) {
  const auto& skins = Single<ColorsManager>().DiscColorContainers();
  // An index without a skin leaves the picture as it was.
  if (!image || index < 0 || index >= static_cast<int>(skins.size())) return;
  const DiscColorContainer& skin = skins[static_cast<size_t>(index)];
  image->sprite = skin.shopPreview;
  image->color = skin.discColor1;
}

// --- Prizes --------------------------------------------------------------------------------------

bool ChestRoomProcessor::IsFirstChestRoom() {
  const SavedProgress& saved = Single<GameData>().saved;
  if (saved.CurrentChampionshipIndex() != 0 || saved.CurrentLeagueIndex() != 0) return false;
  const League* league = Single<GameCore>().CurrentLeague();
  return league && saved.CurrentLeaguePos() == league->FinalLeaguePos();
}

int ChestRoomProcessor::LockedChestsCount() const {
  return static_cast<int>(
      std::count_if(chests.begin(), chests.end(),
                    [](const platform::Ref<ChestUI>& chest) { return chest && chest->isLocked; }));
}

int ChestRoomProcessor::IndexOf(const ChestUI& chest) const {
  for (size_t i = 0; i < chests.size(); ++i) {
    if (chests[i].Get() == &chest) return static_cast<int>(i);
  }
  return -1;
}

// Marks the disc as owned and also makes it the current one; an index outside the owned list
// changes nothing. The list is altered in a copy and handed back through the setter.
void ChestRoomProcessor::GiveDisc(int index) {
  SavedProgress& saved = Single<GameData>().saved;
  std::vector<bool> owned = saved.DiskSkinUnlockState();
  if (index < 0 || index >= static_cast<int>(owned.size())) return;
  owned[static_cast<size_t>(index)] = true;
  {
    auto batch = saved.Batch();
    saved.SetDiskSkinUnlockState(std::move(owned));
    saved.SetCurrentDiskSkin(index);
  }
  if (IsFirstChestRoom()) isFirstDiscFounded = true;
}

// --- Keys and buttons ----------------------------------------------------------------------------

void ChestRoomProcessor::ShowKeysBar() {
  platform::SetActive(keysBarObject, true);
  platform::SetActive(getKeysButton, false);
  platform::SetActive(noThanksButton, false);
  platform::SetActive(nextGameButton, false);
}

void ChestRoomProcessor::ShowGetKeysButton() {
  platform::SetActive(keysBarObject, false);
  AdsManager& ads = Single<AdsManager>();
  const bool ready = ads.IsAdReady(placements::kKeys);
  // The offer depends on a ready ad, but the button to decline is shown in either case, so the
  // player can always go on.
  platform::SetActive(getKeysButton, ready);
  if (ready) OfferMoreKeys();
  platform::SetActive(noThanksButton, true);
  platform::SetActive(nextGameButton, false);
}

// The offer pays three keys to this room, also when the video answers after the room has closed.
void ChestRoomProcessor::OfferMoreKeys() {
  // The callback holds a reference instead of a bare pointer and looks the room up when it runs,
  // so it does nothing if the room no longer exists.
  platform::Ref<ChestRoomProcessor> self = SelfRef<ChestRoomProcessor>();
  Single<AdsManager>().OpenOffer(RewardFor::Keys, [self](bool) {
    if (ChestRoomProcessor* room = self.Get()) room->AddKeys();
  });
}

void ChestRoomProcessor::ShowNextGameButton() {
  platform::SetActive(keysBarObject, false);
  platform::SetActive(getKeysButton, false);
  platform::SetActive(noThanksButton, false);
  platform::SetActive(nextGameButton, true);
}

void ChestRoomProcessor::PopGetKeysButton() {
  if (platform::Animator* animator = getKeysAnimator.Get()) animator->SetTrigger("Pop");
}

void ChestRoomProcessor::RemoveKey() {
  GameData& data = Single<GameData>();
  if (KeysBar* bar = keysBar.Get()) {
    // The slot is found from the count before it drops: with 3 keys, slot 2 is emptied and 2 keys
    // remain.
    if (Key* slot = bar->Slot(data.KeysCount() - 1)) slot->HideTransparent();
  }
  data.SetKeysCount(data.KeysCount() - 1);
  // Out of keys or out of chests: the room moves on to its buttons.
  if (data.KeysCount() > 0 && LockedChestsCount() > 0) return;
  // Chests are checked first, so when the last key opens the last chest the room goes to the next
  // game and does not offer keys that could open nothing.
  Invoke(LockedChestsCount() == 0 ? "ShowNextGameButton" : "ShowGetKeysButton", hideKeysBarDelay);
}

void ChestRoomProcessor::AddKeys() {
  // A key offer still waiting out its delay would hide the bar again just after the new keys
  // appeared.
  CancelInvoke("ShowGetKeysButton");
  // The count is set to 3, not raised by 3, so keys still held are not added on top.
  Single<GameData>().SetKeysCount(3);
  if (LockedChestsCount() == 0) {
    ShowNextGameButton();
    return;
  }
  // Shown afresh, so that the bar comes up with its appear animation.
  platform::SetActive(keysBarObject, false);
  ShowKeysBar();
}

}  // namespace game
