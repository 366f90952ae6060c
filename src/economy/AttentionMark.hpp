#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

class UI_ShopScreen;

// The mark on the start screen's shop button: lit while the money reaches the price of a new item in
// some open clothing section that still has one to sell.
class AttentionMark : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AttentionMark";
  static void Describe(platform::FieldBuilder<AttentionMark>& f);

  void CheckCanOpenSomething();
  void ShowAttentionMark(bool activeState);
  bool IsShown() const;

  platform::Ref<platform::Object> attentionMarkObject;
  platform::Ref<UI_ShopScreen> shopUI;  // the clothing shop; the screen flow's when unset

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool initedOnStart = false;
};

}  // namespace game
