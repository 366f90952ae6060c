/*
 * Draws a new face and word each time the component is enabled, or when UpdateSmile is called as
 * an operation. The two draws are independent, so any face can meet any word.
 */
#include "presentation/Smile.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void Smile::Describe(platform::FieldBuilder<Smile>& f) {
  // A face and a word are always taken at random.
  f.Field("smileImage", &Smile::smileImage)
      .Field("smileText", &Smile::smileText)
      .Field("smileSprites", &Smile::smileSprites, platform::rules::NotEmpty())
      .Field("smileWords", &Smile::smileWords, platform::rules::NotEmpty())
      .Operation("UpdateSmile", &Smile::UpdateSmile);
}

void Smile::OnEnable() {
  UpdateSmile();
}

void Smile::UpdateSmile() {
  platform::Random& random = GetEngine().GetRandom();
  // A missing widget or an empty list skips only its own half, leaving what was shown before. A
  // draw may also repeat the previous choice.
  if (platform::Image* face = smileImage.Get(); face && !smileSprites.empty())
    face->sprite = random.Pick(smileSprites);
  if (platform::Text* word = smileText.Get(); word && !smileWords.empty())
    word->SetTerm(random.Pick(smileWords));
}

}  // namespace game
