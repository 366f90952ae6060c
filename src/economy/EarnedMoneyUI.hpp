#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// The end screen's big earned-money label ("$25", then "$75" after a watched multiplier). Each amount
// shows afresh: the holder is hidden and shown again, so what it plays when shown plays again. The
// shop and the chest room hide the label while they are open (ActivateObject).
class EarnedMoneyUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "EarnedMoneyUI";
  static void Describe(platform::FieldBuilder<EarnedMoneyUI>& f);

  // Shows `textPrefix` followed by `text`.
  void SpawnText(const std::string& text);
  void ActivateObject(bool enable);
  void DeactivateTab();

  platform::Ref<platform::Object> tab;
  platform::Ref<platform::Text> text3D;  // the label, drawn large over the end screen
  platform::Ref<platform::Object> text3dObject;
  std::string textPrefix = "$";

 protected:
  void OnDisable() override { DeactivateTab(); }
};

}  // namespace game
