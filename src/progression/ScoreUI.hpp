#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// A score pop-up of in-match feedback: the game data's Score in decimal, empty at 0 or below. Nothing
// in the game calls it; a layout may bind its operations.
class ScoreUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ScoreUI";
  static void Describe(platform::FieldBuilder<ScoreUI>& f);

  void ActivateTab();
  void DeactivateTab();
  void UpdateScore();

  platform::Ref<platform::Object> scoreTab;
  platform::Ref<platform::Text> scoreText;
};

}  // namespace game
