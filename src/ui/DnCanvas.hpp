#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// The canvas of floating tips and of the exit panel, which also answers the back key.
//
// Back key: where the publisher's framework has an exit dialog of its own it opens that and nothing
// else; otherwise the built-in exit panel opens, the game pauses (SlowMotionManager::Pause) and the
// "exit_game" placement shows. Pressing back again while the panel is open changes nothing. Closing
// the panel resumes exactly what was paused; its quit button ends the program.
//
// Tips: PopTip copies the inactive tip template under the same parent with the text (translated
// when the text is a term), moves it up, fades it and destroys it 0.8 s after it starts; several may
// be on screen at once. The same text asked for again within 0.3 s of game time is shown once.
class DnCanvas : public platform::Component {
 public:
  static constexpr const char* kTypeName = "DnCanvas";
  static void Describe(platform::FieldBuilder<DnCanvas>& f);

  static constexpr float kTipRepeatWindow = 0.3f;

  void OnBackKey();
  void OnClickClose();
  void OnCloseGame();
  void PopTip(const std::string& txt_tip);

  bool IsExitPanelShown() const;

  platform::Ref<platform::Object> exitObj;
  platform::Ref<platform::Object> p_tip;
  std::string cur_tip;
  double cur_time = 0.0;

 protected:
  void Update() override;

 private:
  void AnimateTip(platform::Object& tip);
};

}  // namespace game
