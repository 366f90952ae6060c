/*
 * Keeps the level bar's stripe and its small disc at the same fraction of the way. StartLevelReset
 * writes the caption and puts both at 0, then Update feeds them the level's progress each frame
 * while a match is played with a frisbee out. LevelPassed fills the stripe alone.
 */
#include "progression/LevelBarUI.hpp"

#include <algorithm>
#include <string>

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void LevelBarUI::Describe(platform::FieldBuilder<LevelBarUI>& f) {
  f.Field("levelBarTab", &LevelBarUI::levelBarTab)
      .Field("progressStripe", &LevelBarUI::progressStripe)
      .Field("currentLevel", &LevelBarUI::currentLevel)
      .Field("levelText", &LevelBarUI::levelText)
      .Field("frisbee", &LevelBarUI::frisbee)
      .Field("startPoint", &LevelBarUI::startPoint)
      .Field("finishPoint", &LevelBarUI::finishPoint)
      .Operation("DeactivateTab", &LevelBarUI::DeactivateTab)
      .Operation("StartLevelReset", &LevelBarUI::StartLevelReset)
      .Operation("LevelPassed", &LevelBarUI::LevelPassed);
}

void LevelBarUI::ActivateTab(bool enable) {
  if (platform::Object* tab = levelBarTab.Get()) tab->SetActive(enable);
}

void LevelBarUI::DeactivateTab() {
  ActivateTab(false);
}

void LevelBarUI::StartLevelReset() {
  // Stays empty without levelText, and the caption is then the bare number. Nothing is put between
  // word and number, so the space in "LEVEL 7" must come from the text itself.
  std::string prefix;
  if (platform::Text* word = levelText.Get()) {
    word->Localize();  // a hidden holder has not followed the language
    prefix = word->GetText();
  }
  if (platform::Text* caption = currentLevel.Get())
    caption->SetText(prefix + std::to_string(Single<GameData>().saved.Level()));
  UpdateProgress(0.0f);
}

void LevelBarUI::UpdateProgress(float progress) {
  if (platform::Image* stripe = progressStripe.Get()) stripe->SetFillAmount(progress);
  UpdateFrisbeePosition(progress);
}

// At 0.25 between x = -200 and x = 200 the disc stands at x = -100. It stays put unless all three
// rects are set.
void LevelBarUI::UpdateFrisbeePosition(float progress) {
  platform::RectTransform* icon = frisbee.Get();
  const platform::RectTransform* from = startPoint.Get();
  const platform::RectTransform* to = finishPoint.Get();
  if (!icon || !from || !to) return;
  icon->anchoredPosition = platform::math::Lerp(from->anchoredPosition, to->anchoredPosition, progress);
}

// While a match is still playing with a frisbee out, the next Update sets the stripe back to the
// measured progress.
void LevelBarUI::LevelPassed() {
  if (platform::Image* stripe = progressStripe.Get()) stripe->SetFillAmount(1.0f);
}

void LevelBarUI::Update() {
  const platform::Object* tab = levelBarTab.Get();
  // Only a tab that is set and hidden stops the bar; with no tab assigned it goes on updating.
  if (tab && !tab->ActiveInHierarchy()) return;
  GameData& data = Single<GameData>();
  if (!data.match.isPlaying || !data.match.CurrentFrisbee) return;
  UpdateProgress(data.LevelProgress());
}

}  // namespace game
