#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

namespace game {

// A short-lived "$100" where money was just granted: the template's component, one instance a grant.
// It draws above the screen it is placed in, rises `riseBy` canvas units and fades out over its
// life, destroys itself after `destroyDelay` seconds and refreshes the money counter. The money
// itself is the caller's to change.
class MoneyEarnSplash : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MoneyEarnSplash";
  static void Describe(platform::FieldBuilder<MoneyEarnSplash>& f);

  void InitMoneySplash(int amount);

  platform::Ref<platform::Text> moneyAmount;
  std::string moneyPrefix = "$";
  float destroyDelay = 1.5f;
  platform::Ref<platform::Canvas> canvas;
  float riseBy = 0.0f;

 private:
  void DrawAbove();
  void Float();
};

}  // namespace game
