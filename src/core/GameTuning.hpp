#pragma once

#include <string>
#include <vector>

#include "environment/EnvType.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

// The designers' tuning of the match, read from GameData's fields in the scene (data names them
// `GameData.<field>`, as in `--set GameData.frisbeeSpeed=25`). Nothing in play writes it. Values the
// rules cannot play with (a speed or a point tolerance of zero, which would leave a disc flying for
// ever) are data errors that name the field.
struct GameTuning {
  static void Describe(platform::FieldBuilder<GameTuning>& f);

  // --- Levels
  // Level numbers from here on are points of a match.
  int startScoringFromLevel = 11;
  // Points to win a match, by league position; the last one is the league final.
  std::vector<int> DotsStack{3, 3, 3, 5};
  // Plain levels up to this number play the easy templates.
  int easyLevelsCap = 5;
  std::vector<platform::TemplateRef> easyLevelPrefabs;
  std::vector<platform::TemplateRef> levelPrefabs;
  // Zones to cross, by level number (wrapping), for easy and for ordinary levels.
  std::vector<int> easyLevelsIndexes{6, 6, 5, 5, 4};
  std::vector<int> ordinarLevelsIndexes{5, 6, 7, 5, 8};
  // The finish zone's index before the remote's extra zones.
  int finalIndex = 9;

  // --- Fever
  std::vector<float> feverHeightYOffset{5, 15, 30};
  int FeverQualityResultIndex = 3;
  float FeverIncrementPerThrow = 0.2f;
  float FeverDecrement = 0.001f;
  float FeverIncrementPerRisk = 0.1f;

  // --- Disc, team and defenders
  float frisbeeSpeed = 30.0f;
  // How close the disc must come to each point of its path before it steers to the next.
  float FrisbeeMovementInfelicity = 0.35f;
  platform::TemplateRef FrisbeePrefab;
  float stickmanRunSpeed = 10.0f;
  float opponentRunSpeed = 10.0f;
  float opponentSideStepSpeed = 4.5f;
  float opponentDeffenceSpeed = 40.0f;
  float opponentSideStepDistanceToTurn = 4.5f;
  float opponentSideStepPause = 0.1f;
  // A guard who has circled a holder this long (scaled seconds) runs in and takes the disc: holding
  // it for ever is not safe.
  float opponentCloseInDelay = 5.0f;
  float stickmanFinalJumpDistance = 5.0f;
  float stickmanFinalJumpMinXDistance = 3.0f;
  float stickmanFinalJumpMaxXDistance = 3.0f;
  float stickmanDeffenceRadiusMin = 2.0f;
  float stickmanDeffenceRadiusMax = 4.0f;

  // --- Environments
  platform::Ref<platform::Object> levelEnvironmentObject;  // "LevelEnvironment" in data
  std::vector<platform::TemplateRef> LevelEnvironments;
  platform::TemplateRef stadiumEnvironment;
  std::vector<EnvType> EnvTypes{EnvType::NonUnique, EnvType::Beach, EnvType::NonUnique, EnvType::Stadium,
                                EnvType::NonUnique, EnvType::Park,  EnvType::NonUnique, EnvType::Snow};
  int IntervalToPaintLevel = 5;

  // --- Effects and props
  platform::TemplateRef moneySplashPrefab;
  platform::TemplateRef opponentRDPrefab;
  platform::TemplateRef perfectWordPrefab;
  platform::TemplateRef fireWorksPrefab;
  platform::Ref<platform::Object> particleParent;
  std::vector<platform::TemplateRef> prefabs;
  float randomFloatMin = 1.0f;
  float randomFloatMax = 1.0f;
  int randomIntMin = 0;
  int randomIntMax = 1;
  float spawnTimerMin = 1.0f;
  float spawnTimerMax = 1.0f;

  // --- Money
  int moneyMult = 3;

  // --- Save file names of the two teams' clothing
  std::string userClothesKey = "UserClothes";
  std::string userBody = "uBody", userShorts = "uShorts", userTShirt = "uTShirt", userBoots = "uBoots",
              userCap = "uCap", userGloves = "uGloves";
  std::string opponentClothesKey = "OpponentClothes";
  std::string opBody = "oBody", opShorts = "oShorts", opTShirt = "oTShirt", opBoots = "oBoots",
              opCap = "oCap", opGloves = "oGloves";
};

}  // namespace game
