/*
 * Shows and hides the score pop-up and writes the current match score into its text. The three
 * operations work separately: activating the tab does not refresh the text, so a caller that wants
 * a current number runs UpdateScore as well.
 */
#include "progression/ScoreUI.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void ScoreUI::Describe(platform::FieldBuilder<ScoreUI>& f) {
  f.Field("scoreTab", &ScoreUI::scoreTab)
      .Field("scoreText", &ScoreUI::scoreText)
      .Operation("ActivateTab", &ScoreUI::ActivateTab)
      .Operation("DeactivateTab", &ScoreUI::DeactivateTab)
      .Operation("UpdateScore", &ScoreUI::UpdateScore);
}

void ScoreUI::ActivateTab() {
  if (platform::Object* tab = scoreTab.Get()) tab->SetActive(true);
}

void ScoreUI::DeactivateTab() {
  if (platform::Object* tab = scoreTab.Get()) tab->SetActive(false);
}

void ScoreUI::UpdateScore() {
  const int score = Single<GameData>().match.Score;
  // A score of 7 gives "7", while 0 clears the text instead of printing a zero.
  if (platform::Text* text = scoreText.Get())
    text->SetText(score > 0 ? std::to_string(score) : std::string());
}

}  // namespace game
