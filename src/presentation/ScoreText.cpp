/*
 * Plays a scale pop on a label whenever its text is set or a pop is requested. Awake must run
 * before the first pop, since it records the resting scale that each pop starts from and returns
 * to.
 */
#include "presentation/ScoreText.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void ScoreText::Describe(platform::FieldBuilder<ScoreText>& f) {
  f.Field("scoreText", &ScoreText::scoreText)
      .Field("popUpTimer", &ScoreText::popUpTimer, platform::rules::Above(0.0))
      .Field("popUpScaleMod", &ScoreText::popUpScaleMod, platform::rules::Above(0.0))
      .Operation("PopUpAnim", &ScoreText::PopUpAnim);
}

void ScoreText::Awake() {
  baseScale = GetTransform().LocalScale();
}

void ScoreText::UpdateText(std::string newText) {
  if (platform::Text* text = scoreText.Get()) text->SetText(std::move(newText));
  PopUpAnim();
}

void ScoreText::PopUpAnim() {
  // Two pops running together would both write the scale each frame.
  StopRoutine(popUpCoroutine);
  popUpCoroutine = StartRoutine(PopUpRoutine());
}

platform::Routine ScoreText::PopUpRoutine() {
  // Measured from baseScale, not the current scale, so interrupted pops don't add up. With a
  // factor of 1.2 and a base of 1, half of popUpTimer gives 1.1.
  const glm::vec3 enlarged = baseScale * popUpScaleMod;
  GetTransform().SetLocalScale(enlarged);
  float clock = 0.0f;
  while (!platform::Time::Reached(clock, popUpTimer)) {
    co_await platform::NextFrame{};
    clock += GetEngine().GetTime().DeltaTime();
    GetTransform().SetLocalScale(platform::math::Lerp(enlarged, baseScale, clock / popUpTimer));
  }
  // Sets the exact resting size, however far the last frame ran past the timer.
  GetTransform().SetLocalScale(baseScale);
}

}  // namespace game
