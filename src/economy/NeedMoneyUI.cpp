/*
 * Switches a panel on and off and writes an amount into its label, with panel and text set
 * independently of each other.
 */
#include "economy/NeedMoneyUI.hpp"

#include "economy/MoneyText.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void NeedMoneyUI::Describe(platform::FieldBuilder<NeedMoneyUI>& f) {
  f.Field("needMoneyTab", &NeedMoneyUI::needMoneyTab)
      .Field("needMoneyText", &NeedMoneyUI::needMoneyText)
      .Operation("ActivateTab", &NeedMoneyUI::ActivateTab)
      .Operation("DeactivateTab", &NeedMoneyUI::DeactivateTab);
}

void NeedMoneyUI::ActivateTab() {
  if (platform::Object* tab = needMoneyTab.Get()) tab->SetActive(true);
}

void NeedMoneyUI::DeactivateTab() {
  if (platform::Object* tab = needMoneyTab.Get()) tab->SetActive(false);
}

// The prefix is fixed here, not a field as in MoneyUI, so 120 reads "$120".
void NeedMoneyUI::UpdateNeedMoney(int money) {
  if (platform::Text* text = needMoneyText.Get()) text->SetText(MoneyText("$", money));
}

}  // namespace game
