#include "economy/ShopScreenUI.hpp"

#include "economy/AttentionMark.hpp"
#include "economy/ShopParts.hpp"

namespace game {

void ShopScreenUI::Describe(platform::FieldBuilder<ShopScreenUI>& f) {
  f.Field("shopScreenTab", &ShopScreenUI::shopScreenTab)
      .Field("shopScreenAnnouncement", &ShopScreenUI::shopScreenAnnouncement)
      .Field("attentionMark", &ShopScreenUI::attentionMark)
      .Operation("UpdateAttentionMark", &ShopScreenUI::UpdateAttentionMark);
}

void ShopScreenUI::ActivateTab(bool enabled) {
  ShowPart(shopScreenTab, enabled);
  if (!enabled) ShowPart(shopScreenAnnouncement, false);
}

void ShopScreenUI::UpdateAttentionMark() {
  if (AttentionMark* mark = attentionMark.Get()) mark->CheckCanOpenSomething();
}

}  // namespace game
