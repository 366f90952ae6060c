#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// A "$120" label of the money still needed, for layouts that show one (bound to their buttons and
// animations; the game's rules do not call it).
class NeedMoneyUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "NeedMoneyUI";
  static void Describe(platform::FieldBuilder<NeedMoneyUI>& f);

  void ActivateTab();
  void DeactivateTab();
  void UpdateNeedMoney(int money);

  platform::Ref<platform::Object> needMoneyTab;
  platform::Ref<platform::Text> needMoneyText;
};

}  // namespace game
