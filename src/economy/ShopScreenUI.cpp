/*
 * Shows or hides the menu's tab and hands a request to refresh the attention mark to that mark,
 * when one is set.
 */
#include "economy/ShopScreenUI.hpp"

#include "economy/AttentionMark.hpp"

namespace game {

void ShopScreenUI::Describe(platform::FieldBuilder<ShopScreenUI>& f) {
  f.Field("shopScreenTab", &ShopScreenUI::shopScreenTab)
      .Field("shopScreenAnnouncement", &ShopScreenUI::shopScreenAnnouncement)
      .Field("attentionMark", &ShopScreenUI::attentionMark)
      .Operation("UpdateAttentionMark", &ShopScreenUI::UpdateAttentionMark);
}

void ShopScreenUI::ActivateTab(bool enabled) {
  platform::SetActive(shopScreenTab, enabled);
  // Opening leaves the announcement as it was; only closing forces it off.
  if (!enabled) platform::SetActive(shopScreenAnnouncement, false);
}

void ShopScreenUI::UpdateAttentionMark() {
  if (AttentionMark* mark = attentionMark.Get()) mark->CheckCanOpenSomething();
}

}  // namespace game
