/*
 * Keeps the two score flags in step with the saved game data. ActivateTab is the main entry: it
 * switches the tab, plays the intro through ShowFlags if the flags are not already out, and
 * refreshes both sides through UpdateFlags. During play UpdateScoreAnimated moves one side's
 * score, and the FlagsContinue group changes the look for the revive offer. The flag references
 * may be empty, and each method then skips that side.
 */
#include "progression/UI_Score.hpp"

#include <optional>

#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/Flag.hpp"
#include "progression/TeamName.hpp"

namespace game {

void UI_Score::Describe(platform::FieldBuilder<UI_Score>& f) {
  f.Field("scoreUITab", &UI_Score::scoreUITab)
      .Field("playerFlag", &UI_Score::playerFlag)
      .Field("opponentFlag", &UI_Score::opponentFlag)
      .Field("flagsAreActive", &UI_Score::flagsAreActive)
      .Operation("ShowFlags", &UI_Score::ShowFlags)
      .Operation("HideFlags", &UI_Score::HideFlags)
      .Operation("DelayedHideFlags", &UI_Score::DelayedHideFlags)
      .Operation("UpdateFlags", &UI_Score::UpdateFlags)
      .Operation("FlagsContinue", &UI_Score::FlagsContinue)
      .Operation("FlagsContinueOff", &UI_Score::FlagsContinueOff)
      .Operation("FlagsContinueOffSolid", &UI_Score::FlagsContinueOffSolid);
}

// Activating a tab whose flags are already out replays no intro but still refreshes names, colours
// and scores, because UpdateFlags does not look at flagsAreActive.
void UI_Score::ActivateTab(bool enable) {
  if (platform::Object* tab = scoreUITab.Get()) tab->SetActive(enable);
  ShowFlags();
  if (enable) UpdateFlags();
}

void UI_Score::ShowFlags() {
  if (flagsAreActive) return;
  flagsAreActive = true;
  if (Flag* player = playerFlag.Get()) player->ShowFlag(true);
  if (Flag* opponent = opponentFlag.Get()) opponent->ShowFlag(true);
}

// Clears the guard even when no flag is set, so the next ShowFlags runs in full.
void UI_Score::HideFlags() {
  flagsAreActive = false;
  if (Flag* player = playerFlag.Get()) player->ShowFlag(false);
  if (Flag* opponent = opponentFlag.Get()) opponent->ShowFlag(false);
}

void UI_Score::DelayedHideFlags() {
  // The string must stay equal to the operation's name in Describe.
  Invoke("HideFlags", kHideDelay);
}

namespace {

// Until a side's colour set names its flag colours, the flag keeps those of the layout.
void InitSide(Flag* flag, int dots, const std::string& name, std::optional<platform::Color> color,
              std::optional<platform::Color> textColor, int score) {
  // Needed before the next call: the arguments of value_or are evaluated even when a colour is
  // given, so the flag is read in either case.
  if (!flag) return;
  // Each colour falls back on its own. A set that names a flag colour but no text colour changes
  // only the first.
  flag->InitFlagState(dots, TeamNameInCapitals(name), color.value_or(flag->FlagColor()),
                      textColor.value_or(flag->TextColor()), score);
}

}  // namespace

void UI_Score::UpdateFlags() {
  const GameData& data = Single<GameData>();
  const int dots = data.CurrentMaxScore();
  // These stay empty when the scene has no ClothColorManager, and InitSide then keeps the colours
  // the flags already have.
  std::optional<platform::Color> playerColor, playerText, opponentColor, opponentText;
  if (const ClothColorManager* colors = FindSingle<ClothColorManager>()) {
    playerColor = colors->PlayerFlagColor();
    playerText = colors->PlayerFlagTextColor();
    opponentColor = colors->OpponentFlagColor();
    opponentText = colors->OpponentFlagTextColor();
  }
  InitSide(playerFlag.Get(), dots, data.saved.PlayerTeamName(), playerColor, playerText,
           data.saved.PlayerScore());
  InitSide(opponentFlag.Get(), dots, data.saved.OpponentTeamName(), opponentColor, opponentText,
           data.saved.OpponentScore());
}

// Takes the score from the saved data, so the point must be recorded there before this is called.
void UI_Score::UpdateScoreAnimated(bool isPlayerFlag) {
  const GameData& data = Single<GameData>();
  if (isPlayerFlag) {
    if (Flag* player = playerFlag.Get()) player->UpdateScoreAnimated(data.saved.PlayerScore());
  } else if (Flag* opponent = opponentFlag.Get()) {
    opponent->UpdateScoreAnimated(data.saved.OpponentScore());
  }
}

void UI_Score::FlagsContinue() {
  if (Flag* player = playerFlag.Get()) player->ContinueTimerAnim();
  if (Flag* opponent = opponentFlag.Get()) {
    opponent->ContinueTimerAnim();
    opponent->LastDotBlinking();
  }
}

// Undoes both parts of FlagsContinue: the timer look on both flags and the blinking on the
// opponents' one.
void UI_Score::FlagsContinueOff() {
  if (Flag* player = playerFlag.Get()) player->ContinueOffTimerAnim();
  if (Flag* opponent = opponentFlag.Get()) {
    opponent->ContinueOffTimerAnim();
    opponent->StopBlinking();
  }
}

// Differs from FlagsContinueOff only in the flag animation it calls; the blinking has to be
// stopped here too.
void UI_Score::FlagsContinueOffSolid() {
  if (Flag* player = playerFlag.Get()) player->ContinueOffSolidAnim();
  if (Flag* opponent = opponentFlag.Get()) {
    opponent->ContinueOffSolidAnim();
    opponent->StopBlinking();
  }
}

}  // namespace game
