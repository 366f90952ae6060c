#pragma once

#include <optional>
#include <vector>

#include "core/GameState.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

class Frisbee;
class Level;
class LevelEnvironment;
class Stickman;

// The match in progress: what the rules of GameCore, the input, the disc and the screens read and
// write as a level is played. Nothing here is saved; a new level resets what it needs.
struct MatchState {
  // The one match value designers may set in the scene: the bend of the first aim line.
  static void Describe(platform::FieldBuilder<MatchState>& f);

  // --- Play
  // A level is in play.
  bool isPlaying = false;
  // The player is dragging an aim.
  bool isAiming = false;
  // Input may start an aim.
  bool CanAim = true;
  // The outcome of the last point or level.
  game::GameState GameState = game::GameState::PlayerScored;
  // The zone (index into the level's zones) whose figure holds the disc.
  int CurrentZoneIndex = 0;
  // The sideways bend of the aim line, written while dragging, back to 0 when a throw starts.
  float lineXModifier = 0.0f;
  // The risky-moment slow motion has been played in this level.
  bool RiskyFinalMomentPlayed = false;
  // In-level score; reset at every level start.
  int Score = 0;
  // The start of the match in play was reported ("game_start"); a revive of its first point plays
  // that point again and does not start the match again. Cleared when a match ends.
  bool matchStartReported = false;

  // --- Fever
  // The fever meter: a hammer throw is ready at 1 or more.
  float FeverProgression = 0.0f;
  // The last answer of GameData::IsFeverThrowReady.
  bool isFeverThrow = false;
  // The throw in flight (or the last one) is a hammer throw.
  bool IsLastThrowWasFeverThrow = false;
  // Whether the throw under way is a finish throw, fixed as it leaves the hand (a near miss may fill
  // the meter during its flight; it stays the throw it was); empty while no throw is under way.
  std::optional<bool> throwIsFinish;
  // The last answer of GameData::FeverHeightYOffset.
  float currentFeverHeight = 0.0f;

  // --- Level progress
  // The last answer of GameData::LevelProgress.
  float levelProgress = 0.0f;
  // From the disc to the finish zone's figure, taken when the level starts.
  float DistanceFromStartToFinish = 0.0f;
  float CurrentLevelProgress = 0.0f;
  float NeedLevelProgress = 1.0f;

  // --- What the controller made for this play (it destroys them when the level is cleared)
  platform::Ref<game::Level> currentLevel;
  platform::Ref<LevelEnvironment> CurrentEnvironment;
  platform::Ref<Frisbee> CurrentFrisbee;
  // The last answer of GameData::CurrentStickman.
  platform::Ref<Stickman> currentStickman;
  // Near-miss words and props alive in the scene.
  std::vector<platform::Ref<platform::Object>> CurrentPerfectWords;
  std::vector<platform::Ref<platform::Object>> activePrefabs;

  // --- Screens and offers
  // The native "load_msg" placement is showing on an end screen.
  bool IsOpenYs = false;
  // The clothing shop was opened from the reward screen: closing it returns to the start screen.
  bool ShopOpenedByReward = false;
  // Shop buttons and the shop's close buttons do nothing.
  bool LockShop = false;
  // Reset to true at each level start.
  bool canGetReward = true;
  // The money of the match just won was multiplied after a rewarded video.
  bool isMoneyAddedByMult = false;
  // Keys held for the coming match, within [0, 3]; never saved (GameData::SetKeysCount clamps).
  int testKey = 0;
  bool openTj = true;
};

}  // namespace game
