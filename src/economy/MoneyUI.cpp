/*
 * Writes the saved money from GameData into a text and replays the panel's pop on request. No
 * amount is cached, so a change shows up when UpdateMoneyCount is next called; the helper passes
 * that call on to a counter.
 */
#include "economy/MoneyUI.hpp"

#include "core/GameData.hpp"
#include "economy/MoneyText.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"
#include "ui/AppearAnimScript.hpp"

namespace game {

void MoneyUI::Describe(platform::FieldBuilder<MoneyUI>& f) {
  f.Field("moneyTab", &MoneyUI::moneyTab)
      .Field("moneyText", &MoneyUI::moneyText)
      .Field("moneyPrefix", &MoneyUI::moneyPrefix)
      .Field("moneyPopUp", &MoneyUI::moneyPopUp)
      .Operation("UpdateMoneyCount", &MoneyUI::UpdateMoneyCount);
}

void MoneyUI::ActivateTab(bool enable) {
  if (platform::Object* tab = moneyTab.Get()) tab->SetActive(enable);
}

bool MoneyUI::IsActive() const {
  const platform::Object* tab = moneyTab.Get();
  return tab && tab->ActiveInHierarchy();
}

void MoneyUI::UpdateMoneyCount() {
  ShowMoney();
  // A hidden panel gets the new text without the animation.
  if (AppearAnimScript* pop = moneyPopUp.Get(); pop && IsActive()) pop->AppearAnim();
}

void MoneyUI::ShowMoney() {
  if (platform::Text* text = moneyText.Get())
    text->SetText(MoneyText(moneyPrefix, Single<GameData>().saved.Money()));
}

void MoneyUIHelper::Describe(platform::FieldBuilder<MoneyUIHelper>& f) {
  f.Field("moneyUI", &MoneyUIHelper::moneyUI).Operation("UpdateMoneyCount", &MoneyUIHelper::UpdateMoneyCount);
}

void MoneyUIHelper::UpdateMoneyCount() {
  // A counter bound in the layout is preferred. Otherwise the one found is kept for later calls,
  // and if none exists the search is repeated next time.
  if (!moneyUI) {
    if (MoneyUI* found = FindSingle<MoneyUI>()) moneyUI = found->SelfRef<MoneyUI>();
  }
  if (MoneyUI* counter = moneyUI.Get()) counter->UpdateMoneyCount();
}

}  // namespace game
