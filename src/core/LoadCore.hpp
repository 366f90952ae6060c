#pragma once

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

// The loading scene's controller: starts crash reporting, then loads the game scene in the
// background while the bar fills and the icon rides along it, and lets the game scene in once the
// bar is almost full.
//
// The bar never runs ahead of the load: before 0.89 it grows by `smoothLoadingBarModifier` a frame
// up to the highest progress seen (the load's progress / 0.9, which is 1 once the data is in); from
// 0.89 it grows by `smoothLoadingBarModifierAfter90Percent` a frame and the scene may activate. A
// finished load shows the bar full for one frame before the switch.
class LoadCore : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LoadCore";
  static void Describe(platform::FieldBuilder<LoadCore>& f);

  platform::Ref<platform::Image> loadBar;
  platform::Ref<platform::RectTransform> icon;
  int sceneIndex = 1;
  float smoothLoadingBarModifier = 0.01f;
  float smoothLoadingBarModifierAfter90Percent = 0.05f;

  // The fill from which the game scene may activate.
  static constexpr float kActivateFrom = 0.89f;

 protected:
  void Start() override;

 private:
  platform::Routine LoadGameSceneAsync();
  float Fill() const;
  void SetFill(float fill);
};

// Asks for 60 frames a second with adaptive vertical sync, once, when it is created.
class MainCore : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MainCore";
  static void Describe(platform::FieldBuilder<MainCore>&) {}

  static constexpr int kTargetFrameRate = 60;
  static constexpr int kVSyncCount = -1;

 protected:
  void Awake() override;
};

}  // namespace game
