#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

// The shop's progress panel: how far the section being unlocked has come, as a bar and a
// percentage (truncated: 0.999 shows 99). Its text and bar may be left out of a layout (the disc
// shop's panel only says how discs are won).
class UI_ShopSectionUnlockCondition : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_ShopSectionUnlockCondition";
  static void Describe(platform::FieldBuilder<UI_ShopSectionUnlockCondition>& f);

  void ActivateTab(bool enable);
  void UpdateCondition();
  // "99%" for 0.999: the percentage truncated toward zero.
  static std::string PercentText(float progress, const std::string& suffix);

  platform::Ref<platform::Object> conditionTab;
  platform::Ref<platform::Text> percentText;
  std::string percentSufix = "%";
  platform::Ref<platform::Image> percentLoadBar;
};

}  // namespace game
