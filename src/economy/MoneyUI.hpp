#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

class AppearAnimScript;

// The money counter: "$" followed by the saved money, on a panel the screen flow and the shop show
// and hide. It reads the money when it first runs and whenever UpdateMoneyCount is called; whatever
// changes the money calls that afterwards:
//
//   data.saved.SetMoney(data.saved.Money() + prize);
//   if (auto* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
//
// A change seen while the panel is shown pops it: `moneyPopUp`, the panel's appear animation, plays
// again.
class MoneyUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MoneyUI";
  static void Describe(platform::FieldBuilder<MoneyUI>& f);

  // Shows or hides the panel.
  void ActivateTab(bool enable);
  // Shows the money now and pops the panel if it is shown.
  void UpdateMoneyCount();
  // The panel and all its parents are active.
  bool IsActive() const;

  platform::Ref<platform::Object> moneyTab;
  platform::Ref<platform::Text> moneyText;
  std::string moneyPrefix = "$";
  platform::Ref<AppearAnimScript> moneyPopUp;

 protected:
  void Start() override { ShowMoney(); }

 private:
  void ShowMoney();
};

// Forwards UpdateMoneyCount to the scene's counter, for layouts that bind it (an animation event, a
// button) from an object of their own.
class MoneyUIHelper : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MoneyUIHelper";
  static void Describe(platform::FieldBuilder<MoneyUIHelper>& f);

  void UpdateMoneyCount();

  platform::Ref<MoneyUI> moneyUI;
};

}  // namespace game
