/*
 * Shows the saved section progress as a bar and a percentage, reading it again at each update and
 * keeping no copy.
 */
#include "economy/UI_ShopSectionUnlockCondition.hpp"

#include <cmath>

#include "core/GameData.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void UI_ShopSectionUnlockCondition::Describe(platform::FieldBuilder<UI_ShopSectionUnlockCondition>& f) {
  using C = UI_ShopSectionUnlockCondition;
  f.Field("conditionTab", &C::conditionTab)
      .Field("percentText", &C::percentText)
      .Field("percentSufix", &C::percentSufix)
      .Field("percentLoadBar", &C::percentLoadBar);
}

void UI_ShopSectionUnlockCondition::ActivateTab(bool enable) {
  platform::SetActive(conditionTab, enable);
  // Filled in on showing; progress that changes while the panel is open needs another
  // UpdateCondition call.
  if (enable) UpdateCondition();
}

std::string UI_ShopSectionUnlockCondition::PercentText(float progress, const std::string& suffix) {
  return std::to_string(static_cast<int>(std::trunc(progress * 100.0f))) + suffix;
}

void UI_ShopSectionUnlockCondition::UpdateCondition() {
  const float progress = Single<GameData>().saved.SectionUnlockProgress();
  // The bar takes the fraction itself and the text a hundredfold: 0.425 fills 0.425 of the bar and
  // reads 42%.
  if (platform::Image* bar = percentLoadBar.Get()) bar->SetFillAmount(progress);
  if (platform::Text* text = percentText.Get()) text->SetText(PercentText(progress, percentSufix));
}

}  // namespace game
