#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The bar of the plain levels: "LEVEL 7" and a stripe that fills as the disc travels from the start
// of the field to its finish, with a small disc riding along from `startPoint` to `finishPoint`
// (three rects of one parent). `levelText` holds the word put before the number, as shown.
class LevelBarUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelBarUI";
  static void Describe(platform::FieldBuilder<LevelBarUI>& f);

  void ActivateTab(bool enable);
  void DeactivateTab();
  // A level starts: the caption for its number and an empty stripe.
  void StartLevelReset();
  void UpdateProgress(float progress);
  void UpdateFrisbeePosition(float progress);
  // The level was passed: the stripe full, the disc where it is.
  void LevelPassed();

  platform::Ref<platform::Object> levelBarTab;
  platform::Ref<platform::Image> progressStripe;
  platform::Ref<platform::Text> currentLevel;
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::RectTransform> frisbee;
  platform::Ref<platform::RectTransform> startPoint;
  platform::Ref<platform::RectTransform> finishPoint;

 protected:
  // While a level is played and a disc is out, the bar follows the disc.
  void Update() override;
};

}  // namespace game
