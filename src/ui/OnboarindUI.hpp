#pragma once

#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// The drag hint of a level: shown when play begins, hidden by the first touch anywhere (and with
// every other screen). A press in the very frame that showed it (the tap that started play) does
// not count.
class OnboarindUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "OnboarindUI";
  static void Describe(platform::FieldBuilder<OnboarindUI>& f);

  static constexpr float kActivateDelay = 1.5f;

  // The screen flow's switch.
  void ActivateTab(bool show);
  void ActivateTab();
  void DeactivateTab();
  void DelayedActivateTab();

  platform::Ref<platform::Object> onboardingTab;

 protected:
  void Update() override;

 private:
  std::int64_t shownFrame_ = -1;
};

}  // namespace game
