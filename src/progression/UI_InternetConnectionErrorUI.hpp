#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"
#include "progression/ScreenLog.hpp"

namespace game {

// The hint that the internet connection is lost. Nothing in the game shows it yet; a button or a
// later check can call ShowHint.
class UI_InternetConnectionErrorUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_InternetConnectionErrorUI";
  static void Describe(platform::FieldBuilder<UI_InternetConnectionErrorUI>& f) {
    f.Field("hint", &UI_InternetConnectionErrorUI::hint)
        .Operation("ShowHint", &UI_InternetConnectionErrorUI::ShowHint)
        .Operation("HideHint", &UI_InternetConnectionErrorUI::HideHint);
  }

  void ShowHint() { Show(true); }
  void HideHint() { Show(false); }

  platform::Ref<platform::Object> hint;

 private:
  void Show(bool show) {
    if (platform::Object* object = hint.Get()) object->SetActive(show);
    ScreenLog::NoteCurrent("InternetHint", show);
  }
};

}  // namespace game
