#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

class AttentionMark;

// The game's menu: the shop and disc-shop buttons, shown by the screen flow between matches, with the
// attention mark on the shop button.
class ShopScreenUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ShopScreenUI";
  static void Describe(platform::FieldBuilder<ShopScreenUI>& f);

  void ActivateTab(bool enabled);
  // The clothing shop was closed: the money or the items may have changed.
  void UpdateAttentionMark();

  platform::Ref<platform::Object> shopScreenTab;
  platform::Ref<platform::Object> shopScreenAnnouncement;
  platform::Ref<AttentionMark> attentionMark;
};

}  // namespace game
