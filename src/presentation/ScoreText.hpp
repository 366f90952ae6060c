#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Text;
}

namespace game {

// A score label that pops when it changes: it jumps to `popUpScaleMod` times its size and shrinks
// back over `popUpTimer` scaled seconds. A pop asked for during another starts over.
class ScoreText : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ScoreText";
  static void Describe(platform::FieldBuilder<ScoreText>& f);

  // Shows `newText` and pops.
  void UpdateText(std::string newText);
  void PopUpAnim();

  platform::Ref<platform::Text> scoreText;
  float popUpTimer = 0.3f;
  float popUpScaleMod = 1.2f;
  glm::vec3 baseScale{1.0f};
  platform::RoutineHandle popUpCoroutine;

 protected:
  void Awake() override;

 private:
  platform::Routine PopUpRoutine();
};

}  // namespace game
