/*
 * Shows an amount on the earned-money label and hides it again. SpawnText restarts the holder and
 * writes the text, while ActivateObject switches the label through a separate reference.
 */
#include "economy/EarnedMoneyUI.hpp"

#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void EarnedMoneyUI::Describe(platform::FieldBuilder<EarnedMoneyUI>& f) {
  f.Field("tab", &EarnedMoneyUI::tab)
      .Field("text3D", &EarnedMoneyUI::text3D)
      .Field("text3dObject", &EarnedMoneyUI::text3dObject)
      .Field("textPrefix", &EarnedMoneyUI::textPrefix)
      .Operation("DeactivateTab", &EarnedMoneyUI::DeactivateTab);
}

void EarnedMoneyUI::SpawnText(const std::string& text) {
  // SetActive(true) alone would change nothing on a holder already showing, so it is switched off
  // first.
  if (platform::Object* holder = tab.Get()) {
    holder->SetActive(false);
    holder->SetActive(true);
  }
  // With the default prefix, "25" becomes "$25"; callers pass the amount without the sign.
  if (platform::Text* label = text3D.Get()) label->SetText(textPrefix + text);
}

void EarnedMoneyUI::ActivateObject(bool enable) {
  if (platform::Object* label = text3dObject.Get()) label->SetActive(enable);
}

void EarnedMoneyUI::DeactivateTab() {
  if (platform::Object* holder = tab.Get()) holder->SetActive(false);
}

}  // namespace game
