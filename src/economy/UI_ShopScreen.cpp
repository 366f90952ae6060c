/*
 * Runs a shop screen: which section is shown, what the next random item costs, and how a purchase
 * or a pick reaches the save and the visible puppet or disc. CurrentSection is the choice;
 * UpdateSections derives currentSectionOpened and the tab states from it, and
 * CheckUnlockButtonsNeed then derives the buy controls and the price, so the two run in that
 * order. A paid press only checks the balance and starts the section's random unlock. UnlockItem
 * later settles it, and both it and PickItem go through Wear.
 */
#include "economy/UI_ShopScreen.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/ClothingInGame.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/UI_ShopSectionButton.hpp"
#include "economy/UI_ShopSectionUnlockCondition.hpp"
#include "economy/UI_UnlockRandomShopButton.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/DiscColorContainer.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Trace.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/UiBinding.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/StartScreenUI.hpp"
#include "services/AdsManager.hpp"
#include "services/Corvane.hpp"
#include "services/PublisherFramework.hpp"
#include "ui/DnCanvas.hpp"

namespace game {

namespace {

// A negative price would pass the balance check and then cost nothing, because UnlockItem takes
// money only when the amount is above 0. Zero is accepted.
auto PricesNotNegative() {
  return [](const platform::Located<std::vector<int>>& prices) {
    for (size_t i = 0; i < prices.value.size(); ++i) {
      if (prices.value[i] < 0)
        throw platform::FieldError("[" + std::to_string(i) + "] a price cannot be below 0, got " +
                                   std::to_string(prices.value[i]));
    }
  };
}

}  // namespace

void UI_ShopScreen::Describe(platform::FieldBuilder<UI_ShopScreen>& f) {
  using S = UI_ShopScreen;
  f.Field("CurrentSection", &S::CurrentSection)
      .Field("sectionButtons", &S::sectionButtons)
      .Field("demonstrationClothing", &S::demonstrationClothing)
      .Field("shopScreenTab", &S::shopScreenTab)
      .Field("unlockRandomButton", &S::unlockRandomButton)
      .Field("unlockButtons", &S::unlockButtons)
      .Field("keysTab", &S::keysTab)
      .Field("_getMoneyAnimator", &S::_getMoneyAnimator)
      .Field("getMoneyButton", &S::getMoneyButton)
      .Field("condition", &S::condition)
      .Field("discDemonstrationFilter", &S::discDemonstrationFilter)
      .Field("prices", &S::prices, PricesNotNegative())
      .Include(&S::highlight)
      .Field("deactivateMoneyBarOnExit", &S::deactivateMoneyBarOnExit)
      .Operation("UnlockRandomButtonPressed", static_cast<void (S::*)()>(&S::UnlockRandomButtonPressed))
      .Operation("RewardedOpening", &S::RewardedOpening)
      .Operation("PopUnlockButton", &S::PopUnlockButton);
}

void UI_ShopScreen::Awake() {
  if (IsDiscShop()) return;
  // One price for every count of owned items a section can have: from 1 (item 0 comes with the game)
  // up to every item owned, whose price the attention mark still reads.
  const size_t items = Single<ClothColorManager>().ColorContainers().size();
  // Surplus prices are accepted and only a shortage stops the screen: with 6 items, 6 or more
  // prices pass and 5 throw.
  if (prices.value.size() >= items) return;
  // Names the place recorded with the prices, or the path of this object when none was recorded.
  const std::string where =
      prices.where.empty() ? platform::ObjectPath(GetObject()) + ": UI_ShopScreen.prices" : prices.where;
  throw platform::DataError(where + ": has " + std::to_string(prices.value.size()) +
                            " prices, but a section has " + std::to_string(items) +
                            " items: one price is needed for every count of owned items (0 to " +
                            std::to_string(items - 1) + ")");
}

bool UI_ShopScreen::IsOpen() const {
  const platform::Object* tab = shopScreenTab.Get();
  // The tab's parents count too: a tab that is switched on under a hidden parent is not open.
  return tab && tab->ActiveInHierarchy();
}

// --- Opening and closing ------------------------------------------------------------------------

void UI_ShopScreen::ActivateTab(bool enable) {
  // Ends a running unlock in each section before the tab is hidden.
  if (!enable) StopUnlocking();
  if (GameUI* ui = FindSingle<GameUI>()) {
    if (StartScreenUI* start = ui->GetStartScreenUI()) start->ActivationPushItem(!enable);
  }
  platform::SetActive(shopScreenTab, enable);
  ShowDemonstration(enable);
  MoneyUI* counter = FindSingle<MoneyUI>();
  if (enable) {
    // Comes first because it sets the opened section and its state, which CheckUnlockButtonsNeed
    // reads to decide on the buy button and the price.
    UpdateSections();
    UpdateDemonstrationPuppet();
    CheckUnlockButtonsNeed();
    if (!IsDiscShop()) {
      // The screen takes charge of the money bar only if the bar was hidden. The flag remembers
      // that, so closing hides a bar opened here and leaves alone one that was already showing.
      if (counter && !counter->IsActive()) {
        deactivateMoneyBarOnExit = true;
        counter->ActivateTab(true);
        counter->UpdateMoneyCount();
      }
      // Whether an ad is ready is asked here, as the screen opens, and decides if the get-money
      // offer shows.
      platform::SetActive(getMoneyButton,
                          PublisherFramework::Get(GetEngine()).IsAdReady(placements::kShopMoney));
    }
    return;
  }
  if (deactivateMoneyBarOnExit) {
    deactivateMoneyBarOnExit = false;
    if (counter) counter->ActivateTab(false);
  }
}

void UI_ShopScreen::ShowDemonstration(bool shown) {
  if (ClothingInGame* puppet = demonstrationClothing.Get()) puppet->GetObject().SetActive(shown);
  platform::SetActive(discDemonstrationFilter, shown);
}

void UI_ShopScreen::StopUnlocking() {
  for (const auto& button : sectionButtons) {
    if (UI_ShopSectionButton* section = button.Get()) section->StopUnlocking();
  }
}

void UI_ShopScreen::RewardedOpening() {
  // NextUnlockingSection gives the position still being unlocked, so the one before it was opened
  // last: 3 leads to position 2, while 0 gives -1 and nothing opens.
  const int opened = Single<UnlockShopSectionsManager>().NextUnlockingSection() - 1;
  if (opened < 0 || static_cast<size_t>(opened) >= sectionButtons.size()) return;
  UI_ShopSectionButton* section = sectionButtons[static_cast<size_t>(opened)].Get();
  if (!section) return;
  currentSectionOpened = section->SelfRef<UI_ShopSectionButton>();
  // Must be set before ActivateTab, whose UpdateSections picks the opened section by this value.
  CurrentSection = section->Section();
  ActivateTab(true);
  // Follows ActivateTab, which may switch the buy button on; this call switches it off again while
  // the free item is being chosen.
  UnlockRandomButtonPressed(true);
}

// --- Sections and items -------------------------------------------------------------------------

void UI_ShopScreen::SectionPressed(ShopSection section) {
  CurrentSection = section;
  UpdateSections();
  CheckUnlockButtonsNeed();
}

void UI_ShopScreen::UpdateSections() {
  // The disc shop has no unlock order to show, so its first section button stands for the whole
  // shop and is shown as picked.
  if (IsDiscShop()) {
    UI_ShopSectionButton* first = sectionButtons.empty() ? nullptr : sectionButtons.front().Get();
    if (!first) return;
    currentSectionOpened = first->SelfRef<UI_ShopSectionButton>();
    first->UpdateSectionState(ShopSectionState::Picked);
    return;
  }
  UI_ShopSectionUnlockCondition* panel = condition.Get();
  // Hidden up front and shown again in the loop only if the chosen section is the one still being
  // unlocked.
  if (panel) panel->ActivateTab(false);
  const int next = Single<UnlockShopSectionsManager>().NextUnlockingSection();
  for (size_t i = 0; i < sectionButtons.size(); ++i) {
    UI_ShopSectionButton* section = sectionButtons[i].Get();
    if (!section) continue;
    // States come from the position in sectionButtons, so that list has to be in unlock order.
    // With next at 2 and section 0 chosen, position 0 is Picked, 1 is Unlocked, 2 is Pending and
    // the rest are Locked; choosing position 2 instead makes it PendingPicked and shows the
    // condition panel.
    const int position = static_cast<int>(i);
    if (section->Section() == CurrentSection) {
      currentSectionOpened = section->SelfRef<UI_ShopSectionButton>();
      section->UpdateSectionState(position == next ? ShopSectionState::PendingPicked
                                                   : ShopSectionState::Picked);
      if (position == next && panel) panel->ActivateTab(true);
    } else if (position == next) {
      section->UpdateSectionState(ShopSectionState::Pending);
    } else {
      section->UpdateSectionState(position < next ? ShopSectionState::Unlocked : ShopSectionState::Locked);
    }
  }
}

void UI_ShopScreen::CheckUnlockButtonsNeed() {
  UI_ShopSectionButton* opened = currentSectionOpened.Get();
  if (IsDiscShop()) {
    platform::SetActive(unlockButtons, false);
    // Skins are not sold here, so the buy controls stay off. The condition panel and the keys tab
    // show only while a skin is still locked.
    const bool moreToWin = opened && opened->LockedItemsCount() > 0;
    if (UI_ShopSectionUnlockCondition* panel = condition.Get()) panel->ActivateTab(moreToWin);
    platform::SetActive(keysTab, moreToWin);
  } else {
    // Requiring Picked rules out PendingPicked: a section still being unlocked can be looked at
    // but sells nothing.
    const bool can = opened && opened->State() == ShopSectionState::Picked && opened->LockedItemsCount() > 0;
    platform::SetActive(unlockButtons, can);
    if (UI_UnlockRandomShopButton* buy = unlockRandomButton.Get()) buy->Activate(can);
  }
  UpdateUnlockPrice();
}

int UI_ShopScreen::GetCurrentPriceForSection(int sectionIndex) const {
  if (sectionIndex < 0 || static_cast<size_t>(sectionIndex) >= sectionButtons.size()) return 0;
  const UI_ShopSectionButton* section = sectionButtons[static_cast<size_t>(sectionIndex)].Get();
  if (!section || prices.value.empty()) return 0;
  const int items = section->ItemsCount();
  // The count of owned items is the index of the next price. With 6 items and 4 locked, owned is 2
  // and prices[2] applies; with none locked, 6 is clamped to 5, the last item's price. An empty
  // section gives index 0.
  const int owned = std::clamp(items - section->LockedItemsCount(), 0, std::max(items - 1, 0));
  // The second bound keeps the index inside the list even if it holds fewer prices than the
  // section has items.
  return prices.value[std::min(static_cast<size_t>(owned), prices.value.size() - 1)];
}

void UI_ShopScreen::UpdateUnlockPrice() {
  if (IsDiscShop()) return;
  const auto opened = std::find_if(sectionButtons.begin(), sectionButtons.end(),
                                   [&](const auto& b) { return b.Get() == currentSectionOpened.Get(); });
  // The second test matters when no section is opened: an empty Ref would compare equal to an
  // empty entry of the list and be taken for a match.
  if (opened == sectionButtons.end() || !currentSectionOpened) return;
  currentPrice = GetCurrentPriceForSection(static_cast<int>(opened - sectionButtons.begin()));
  if (UI_UnlockRandomShopButton* buy = unlockRandomButton.Get()) {
    buy->UpdatePrice(currentPrice);
    // A balance equal to the price counts as enough, matching the check made when the button is
    // pressed.
    buy->UpdatePriceColor(Single<GameData>().saved.Money() >= currentPrice);
  }
}

// --- Buying and wearing -------------------------------------------------------------------------

void UI_ShopScreen::UnlockRandomButtonPressed() {
  GameData& data = Single<GameData>();
  if (data.match.LockShop) return;
  // Compares with the price UpdateUnlockPrice worked out last, so that must run after each change
  // of section or owned items. No money is taken here; UnlockItem takes it when the unlock
  // settles.
  if (data.saved.Money() < currentPrice) {
    if (DnCanvas* tips = FindSingle<DnCanvas>()) tips->PopTip(kNotEnoughMoneyTip);
    Single<AudioManager>().Block();
    if (platform::Animator* getMoney = _getMoneyAnimator.Get()) getMoney->SetTrigger("Pop");
    Single<HapticManager>().HapticMedium();
    return;
  }
  Single<AudioManager>().Tap();
  UI_ShopSectionButton* opened = currentSectionOpened.Get();
  UI_UnlockRandomShopButton* buy = unlockRandomButton.Get();
  // Switched off before the unlock starts, so the button is not on offer while an item is being
  // chosen; UnlockItem switches it back on.
  if (buy) buy->Activate(false);
  // Nothing left to buy (the button is hidden then): nothing is spent and the button comes back.
  if (!opened || !opened->UnlockRandomItem(false)) CheckUnlockButtonsNeed();
}

// Starts an unlock without comparing the balance with the price; RewardedOpening uses it for the
// free item. If no unlock starts, the buy controls are worked out again, and the event is sent
// only for an unlock that is not free.
void UI_ShopScreen::UnlockRandomButtonPressed(bool isItFree) {
  UI_ShopSectionButton* opened = currentSectionOpened.Get();
  if (UI_UnlockRandomShopButton* buy = unlockRandomButton.Get()) buy->Activate(false);
  if (!opened || !opened->UnlockRandomItem(isItFree)) {
    CheckUnlockButtonsNeed();
    return;
  }
  if (!isItFree) GetEngine().Require<Corvane>().FireSingleEvent("buttonUnlockRandom");
}

void UI_ShopScreen::UnlockItem(ShopSection section, int index, bool isItFree, int price) {
  UI_ShopSectionButton* opened = currentSectionOpened.Get();
  ClothingItem* record = opened ? opened->CurrentClothingItem() : nullptr;
  // The record belongs to the section now opened. If that is not the section the item was chosen
  // in, index would point into the wrong record, so nothing is unlocked or charged.
  if (!record || opened->Section() != section) return;
  GameData& data = Single<GameData>();
  const int paid = isItFree ? 0 : price;
  {
    // The item and the money reach the disk together, or neither does.
    auto batch = data.saved.Batch();
    // Unlocked before Wear, which refreshes the sections, so that the refresh already finds the
    // item owned.
    record->Unlock(index);
    Single<HapticManager>().HapticLevelPassed();
    Single<AudioManager>().Tap();
    Wear(section, index);
    // Charges the price handed in, not currentPrice. A balance of 500 and a price of 200 leave
    // 300; a free item leaves the balance untouched.
    if (paid > 0) data.saved.SetMoney(data.saved.Money() - paid);
  }
  // Switched on without a condition here; CheckUnlockButtonsNeed at the end decides for good and
  // switches it off again if that was the section's last locked item.
  if (UI_UnlockRandomShopButton* buy = unlockRandomButton.Get()) buy->Activate(true);
  if (MoneyUI* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
  // Runs after the payment, because TraceShop reads the balance at the moment it is called and the
  // event should carry the money left.
  TraceShop("buy", section, index, paid);
  CheckUnlockButtonsNeed();
}

void UI_ShopScreen::PickItem(ShopSection section, int index) {
  Single<AudioManager>().Tap();
  Wear(section, index);
  TraceShop("pick", section, index, 0);
}

void UI_ShopScreen::Wear(ShopSection section, int index) {
  // Has to come before SlotOf is dereferenced below, since the disc section has no clothing slot
  // and SlotOf returns an empty optional for it.
  if (section == ShopSection::Disk) {
    DiscItemPicked(index);
    return;
  }
  GameData& data = Single<GameData>();
  ClothingState* clothes = data.saved.UserClothingState();
  if (!clothes) return;
  // Changes the clothing state in place. The puppet, the sections and the player's colours are
  // refreshed after it, and SaveClothes at the end stores the change; inside UnlockItem this all
  // happens within its batch.
  clothes->Item(*SlotOf(section)).ItemIndex = index;
  UpdateDemonstrationPuppet();
  UpdateSections();
  Single<ClothColorManager>().UpdateColorsPlayer();
  data.saved.SaveClothes();
}

void UI_ShopScreen::DiscItemPicked(int index) {
  // Stored first, so that the refreshes below run with the new skin as the current one.
  Single<GameData>().saved.SetCurrentDiskSkin(index);
  UpdateSections();
  UpdateDemonstrationPuppet();
}

void UI_ShopScreen::UpdateDemonstrationPuppet() {
  if (!IsDiscShop()) {
    const ClothingState* clothes = Single<GameData>().saved.UserClothingState();
    if (ClothingInGame* puppet = demonstrationClothing.Get(); puppet && clothes)
      puppet->UpdateClothing(*clothes);
    return;
  }
  ColorsManager& colors = Single<ColorsManager>();
  // The disc colours are brought up to date before the current container is read for its mesh.
  // This happens even without a demonstration disc; only the mesh swap needs one.
  colors.UpdateDiscColor();
  platform::Object* disc = discDemonstrationFilter.Get();
  auto* mesh = disc ? disc->GetComponent<platform::MeshRenderer>() : nullptr;
  if (const DiscColorContainer* skin = colors.CurrentDiscContainer(); skin && mesh)
    mesh->mesh = skin->frisbeeMesh;
}

void UI_ShopScreen::PopUnlockButton() {
  if (UI_UnlockRandomShopButton* buy = unlockRandomButton.Get()) buy->PopUp();
}

void UI_ShopScreen::Update() {
  platform::Object* disc = discDemonstrationFilter.Get();
  // Turns the disc only while it is visible. Unscaled time keeps the speed independent of the
  // game's time scale: a frame of 0.05 s adds 2 degrees, and a full turn takes 9 s.
  if (disc && disc->ActiveInHierarchy())
    disc->GetTransform().RotateLocal(
        glm::vec3(0.0f, kDiscTurnSpeed * GetEngine().GetTime().UnscaledDeltaTime(), 0.0f));
}

// Records the balance as it stands at the call, so callers trace after the change they report; a
// pick passes a price of 0.
void UI_ShopScreen::TraceShop(const char* op, ShopSection section, int index, int price) {
  GetEngine().GetTrace().Event("shop", {{"op", op},
                                        {"section", std::string(NameOf(section))},
                                        {"item", index},
                                        {"price", price},
                                        {"money", Single<GameData>().saved.Money()}});
}

}  // namespace game
