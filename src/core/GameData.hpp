#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "core/GameState.hpp"
#include "core/GameTuning.hpp"
#include "core/MatchState.hpp"
#include "core/SavedProgress.hpp"
#include "core/Tags.hpp"
#include "environment/EnvType.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class Level;
class Stickman;
class Tribune;
class Zone;

// The scene's one shared record, in three parts, and the queries derived from them:
//
//   saved   the player's progress, settings and clothing (SavedProgress: every setter saves);
//   match   the match in progress (MatchState: plain fields the rules read and write);
//   tuning  the designers' values from the scene (GameTuning: read-only in play, checked on load).
//
// Every component reaches it as `Single<GameData>()`; the rules that move the match along live in
// GameCore. The save record is read when the component is enabled.
class GameData : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameData";
  static void Describe(platform::FieldBuilder<GameData>& f);

  static constexpr std::string_view WinZoneTag = tags::kWinZone;
  static constexpr std::string_view OpponentTag = tags::kOpponent;
  static constexpr std::string_view FrisbeeTag = tags::kFrisbee;
  static constexpr std::string_view StickmanTag = tags::kStickman;
  static constexpr std::string_view ObstackleTag = tags::kObstackle;
  static constexpr std::string_view PerfectTag = tags::kPerfect;
  static constexpr std::string_view TriggerTag = tags::kTrigger;

  // Scoring levels may add at most this many zones to the finish index, whatever the remote says.
  static constexpr int kMaxShorterLevelZones = 2;

  SavedProgress saved;
  MatchState match;
  GameTuning tuning;

  // Gives the record its store (the program's SaveStore service, else files in its Storage, else
  // memory) and reads it. Runs when the component is enabled.
  void Init();

  // Keys held for the coming match, in memory only, always within [0, 3].
  int KeysCount() const { return match.testKey; }
  void SetKeysCount(int v);
  game::Level* CurrentLevel() const;
  void SetCurrentLevel(game::Level* level);

  // --- Derived queries
  bool IsLevelWithScore() const { return saved.Level() >= tuning.startScoringFromLevel; }
  int CurrentMaxScore() const;
  // The finish zone's index: `finalIndex`, plus the remote's extra zones (at most
  // kMaxShorterLevelZones) on scoring levels, and never past the last zone of the level template.
  int FinalLevelIndex();
  // The zone play starts in: the finish index less the zones to cross, kept before the finish.
  int StartZoneIndexCalculated();
  // The template for the level number; empty when there are no templates.
  platform::TemplateRef CurrentLevelPrefab() const;
  Stickman* CurrentStickman();
  Stickman* NextStickman() const;
  bool isFinish() const;
  bool IsFeverThrowReady();
  int FeverThrowQuality();
  Stickman* FeverThrowNextStickman();
  float FeverHeightYOffset();
  // The throw would reach the finish zone; for the throw under way, what it was as it left the hand.
  bool IsFinishThrow();
  float DistanceFromFrisbeeToFinish() const;
  float LevelProgress();
  float DistanceFromCurrentStickmanToFeverNextStickman();
  float DistanceFromFrisbeeToFeverNextStickman();
  platform::TemplateRef CurrentEnvironmentPrefab();
  EnvType CurrentEnvironmentType();
  EnvType PreviousEnvironmentType() const;
  Tribune* GetTribune() const;
  platform::Color ColorForLines() const;
  float RandomStickmanDeffenceRadius();
  float RandomSign();
  glm::vec3 RandomVector();
  platform::TemplateRef RandomPrefab();
  float SpawnTimer();

 protected:
  void OnEnable() override { Init(); }

 private:
  std::shared_ptr<SaveStore> MakeSaveStore();
  // The zone count of the current level, or of the template the level number picks before one exists.
  std::optional<int> LevelZoneCount() const;
  bool IsFinalLeaguePos();
  game::Zone* ZoneAt(int index) const;
  Stickman* StickmanAt(int index) const;
};

}  // namespace game
