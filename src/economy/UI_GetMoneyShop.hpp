#pragma once

#include "platform/data/TemplateRef.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

// The shop's get-money button: a watched "home_mfzs" video grants `moneyAmount` money, shown by a
// money splash on the button. The amount is the one the button offered when it was pressed, paid
// once even when the video answers after the shop has closed.
class UI_GetMoneyShop : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_GetMoneyShop";
  static void Describe(platform::FieldBuilder<UI_GetMoneyShop>& f);

  // Bound to the button.
  void GetMoneyButtonPressed();
  // The reward of a watched video, at today's amount.
  void GetMoneyAfterReward();
  // Adds `amount` to the money with a splash, and has the shop look at its prices again.
  void GetMoney(int amount);

  platform::TemplateRef getMoneyParticle;  // carries a MoneyEarnSplash
  platform::Ref<platform::Object> particleSpawnPoint;
  int moneyAmount = 100;

 private:
  void SpawnSplash(int amount);
};

}  // namespace game
