#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.hpp"
#include "core/Tags.hpp"
#include "core/UserData.hpp"
#include "environment/EnvType.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class AdsManager;
class AudioManager;
class BrellowManager;
class ChampionshipManager;
class CheatManager;
class ClothColorManager;
class ColorsManager;
class Corvane;
class Frisbee;
class Level;
class LevelEnvironment;
class LineManager;
class NotificationCenter;
class PrefabSpawner;
class SaveStore;
class SlowMotionManager;
class Stickman;
class Tribune;
class UnlockShopSectionsManager;
class Zone;

// The scene's one shared record: the match in progress, the designers' tuning, the manager
// references, the save record and the queries derived from them. Every component reaches it through
// GameData::Instance() and reads or writes it directly; the rules that move the match along live in
// GameCore. Every progress property writes the whole save record at once.
class GameData : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameData";
  static void Describe(platform::FieldBuilder<GameData>& f);
  static GameData* Instance();

  static constexpr std::string_view WinZoneTag = tags::kWinZone;
  static constexpr std::string_view OpponentTag = tags::kOpponent;
  static constexpr std::string_view FrisbeeTag = tags::kFrisbee;
  static constexpr std::string_view StickmanTag = tags::kStickman;
  static constexpr std::string_view ObstackleTag = tags::kObstackle;
  static constexpr std::string_view PerfectTag = tags::kPerfect;
  static constexpr std::string_view TriggerTag = tags::kTrigger;

  static constexpr int USER_DATA_VERSION = 7;
  // Scoring levels may add at most this many zones to the finish index, whatever the remote says.
  static constexpr int kMaxShorterLevelZones = 2;

  // --- Life cycle and persistence
  void Init();
  void LoadUserData();
  void SaveUserData();
  // Writes both teams' clothing states and their twelve items.
  void SaveUserClothes();
  // Holds back the saving properties' writes while it lives, then writes the record once when any
  // changed: a rule that moves several counters reaches the disk whole or not at all.
  class [[nodiscard]] SaveBatch {
   public:
    explicit SaveBatch(GameData& data) : data_(data) { ++data_.saveBatchDepth_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    GameData& data_;
  };
  SaveBatch BatchSaves() { return SaveBatch(*this); }
  // Where the save record is read and written (by default the program's SaveStore service, else memory).
  void SetSaveStore(std::shared_ptr<SaveStore> store);
  SaveStore& GetSaveStore();

  // --- Save-record properties (each setter saves)
  int Level() const { return userData.level; }
  void SetLevel(int v) { Store(&UserData::level, v); }
  int Zone() const { return userData.zone; }
  void SetZone(int v) { Store(&UserData::zone, v); }
  int BestScore() const { return userData.bestScore; }
  void SetBestScore(int v) { Store(&UserData::bestScore, v); }
  int Attempt() const { return userData.attempt; }
  void SetAttempt(int v) { Store(&UserData::attempt, v); }
  int ColorIndex() const { return userData.colorIndex; }
  void SetColorIndex(int v) { Store(&UserData::colorIndex, v); }
  bool Sound() const { return userData.sound; }
  void SetSound(bool v) { Store(&UserData::sound, v); }
  bool Vibration() const { return userData.vibration; }
  void SetVibration(bool v) { Store(&UserData::vibration, v); }
  int CurrentLeaguePos() const { return userData.currentLeaguePos; }
  void SetCurrentLeaguePos(int v) { Store(&UserData::currentLeaguePos, v); }
  int CurrentLeagueIndex() const { return userData.currentLeagueIndex; }
  void SetCurrentLeagueIndex(int v) { Store(&UserData::currentLeagueIndex, v); }
  int CurrentChampionshipIndex() const { return userData.currentChampionshipIndex; }
  void SetCurrentChampionshipIndex(int v) { Store(&UserData::currentChampionshipIndex, v); }
  const std::string& PlayerTeamName() const { return userData.playerTeamName; }
  void SetPlayerTeamName(std::string v) { Store(&UserData::playerTeamName, std::move(v)); }
  const std::string& OpponentTeamName() const { return userData.opponentTeamName; }
  void SetOpponentTeamName(std::string v) { Store(&UserData::opponentTeamName, std::move(v)); }
  int Money() const { return userData.money; }
  void SetMoney(int v) { Store(&UserData::money, v); }
  int OpponentScore() const { return userData.opponentScore; }
  void SetOpponentScore(int v) { Store(&UserData::opponentScore, v); }
  int PlayerScore() const { return userData.playerScore; }
  void SetPlayerScore(int v) { Store(&UserData::playerScore, v); }
  int GameNumber() const { return userData.gameNumber; }
  void SetGameNumber(int v) { Store(&UserData::gameNumber, v); }
  int TournamentNumber() const { return userData.tournamentNumber; }
  void SetTournamentNumber(int v) { Store(&UserData::tournamentNumber, v); }
  float SectionUnlockProgress() const { return userData.sectionUnlockProgress; }
  void SetSectionUnlockProgress(float v);
  int EnvironmentIndex() const { return userData.environmentIndex; }
  void SetEnvironmentIndex(int v) { Store(&UserData::environmentIndex, v); }
  int SnowColorIndex() const { return userData.snowColorIndex; }
  void SetSnowColorIndex(int v) { Store(&UserData::snowColorIndex, v); }
  int BeachColorIndex() const { return userData.beachColorIndex; }
  void SetBeachColorIndex(int v) { Store(&UserData::beachColorIndex, v); }
  int ParkColorIndex() const { return userData.parkColorIndex; }
  void SetParkColorIndex(int v) { Store(&UserData::parkColorIndex, v); }
  ClothingState* UserClothingState() const { return userData.clothingState.get(); }
  void SetUserClothingState(std::shared_ptr<ClothingState> v) { Store(&UserData::clothingState, std::move(v)); }
  ClothingState* OpponentClothingState() const { return userData.opponentClothingState.get(); }
  void SetOpponentClothingState(std::shared_ptr<ClothingState> v) {
    Store(&UserData::opponentClothingState, std::move(v));
  }
  // Saved at once like the others, so a disc skin won or picked is never lost on exit.
  const std::vector<bool>& DiskSkinUnlockState() const { return userData.diskSkinUnlockState; }
  void SetDiskSkinUnlockState(std::vector<bool> v) { Store(&UserData::diskSkinUnlockState, std::move(v)); }
  int CurrentDiskSkin() const { return userData.currentDiskSkin; }
  void SetCurrentDiskSkin(int v) { Store(&UserData::currentDiskSkin, v); }
  // Statistics counters.
  int EnterWorldCap() const { return userData.enterWorldCap; }
  void SetEnterWorldCap(int v) { Store(&UserData::enterWorldCap, v); }
  int SueccessWorldCap() const { return userData.sueccessWorldCap; }
  void SetSueccessWorldCap(int v) { Store(&UserData::sueccessWorldCap, v); }
  int FailWorldCap() const { return userData.failWorldCap; }
  void SetFailWorldCap(int v) { Store(&UserData::failWorldCap, v); }
  int EnterCap() const { return userData.enterCap; }
  void SetEnterCap(int v) { Store(&UserData::enterCap, v); }
  int SueccessCap() const { return userData.sueccessCap; }
  void SetSueccessCap(int v) { Store(&UserData::sueccessCap, v); }
  int FailCap() const { return userData.failCap; }
  void SetFailCap(int v) { Store(&UserData::failCap, v); }
  int EnterLevel() const { return userData.enterlevel; }
  void SetEnterLevel(int v) { Store(&UserData::enterlevel, v); }
  int SueccessLevel() const { return userData.sueccesslevel; }
  void SetSueccessLevel(int v) { Store(&UserData::sueccesslevel, v); }
  int FailLevel() const { return userData.faillevel; }
  void SetFailLevel(int v) { Store(&UserData::faillevel, v); }

  // Keys held for the coming match, in memory only, always within [0, 3].
  int KeysCount() const { return testKey; }
  void SetKeysCount(int v);

  // --- Other properties
  bool IsPlaying() const { return isPlaying; }
  void SetIsPlaying(bool v) { isPlaying = v; }
  game::Level* CurrentLevel() const;
  void SetCurrentLevel(game::Level* level);
  void SetFinalLevelIndex(int v) { finalIndex = v; }

  // --- Managers (the designer reference, or the scene's single instance when it is missing)
  LineManager* GetLineManager();
  SlowMotionManager* GetSlowMotionManager();
  AudioManager* GetAudioManager();
  CheatManager* GetCheatManager();
  PrefabSpawner* GetPrefabSpawner();
  ColorsManager* GetColorsManager();
  ChampionshipManager* GetChampionshipManager();
  ClothColorManager* GetClothColorManager();
  UnlockShopSectionsManager* GetUnlockShopSectionsManager();
  AdsManager* GetAdsManager();
  NotificationCenter* GetNotificationCenter();
  BrellowManager* GetBrellowManager();
  Corvane& GetCorvane();

  // --- Derived queries
  bool IsLevelWithScore() const { return Level() >= startScoringFromLevel; }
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

  // --- Match state
  bool IsOpenYs = false;
  bool isPlaying = false;
  bool isAiming = false;
  bool CanAim = true;
  game::GameState GameState = game::GameState::PlayerScored;
  float levelProgress = 0.0f;
  float DistanceFromStartToFinish = 0.0f;
  bool ShopOpenedByReward = false;
  bool RiskyFinalMomentPlayed = false;
  bool LockShop = false;
  bool canGetReward = true;
  bool isFeverThrow = false;
  bool IsLastThrowWasFeverThrow = false;
  float currentFeverHeight = 0.0f;
  float FeverProgression = 0.0f;
  int CurrentZoneIndex = 0;
  float lineXModifier = 0.0f;
  platform::Ref<Frisbee> CurrentFrisbee;
  std::vector<platform::Ref<platform::Object>> CurrentPerfectWords;
  platform::Ref<Stickman> currentStickman;
  platform::Ref<game::Level> currentLevel;
  platform::Ref<LevelEnvironment> CurrentEnvironment;
  std::vector<platform::Ref<platform::Object>> activePrefabs;
  int Score = 0;
  float CurrentLevelProgress = 0.0f;
  float NeedLevelProgress = 1.0f;
  int testKey = 0;
  bool openTj = true;
  bool isMoneyAddedByMult = false;
  UserData userData;

  // --- Designer tuning
  int startScoringFromLevel = 11;
  std::vector<int> DotsStack{3, 3, 3, 5};
  platform::TemplateRef moneySplashPrefab;
  std::vector<float> feverHeightYOffset{5, 15, 30};
  int FeverQualityResultIndex = 3;
  float FeverIncrementPerThrow = 0.2f;
  float FeverDecrement = 0.001f;
  float FeverIncrementPerRisk = 0.1f;
  platform::TemplateRef opponentRDPrefab;
  std::vector<int> easyLevelsIndexes{6, 6, 5, 5, 4};
  std::vector<int> ordinarLevelsIndexes{5, 6, 7, 5, 8};
  int finalIndex = 9;
  float frisbeeSpeed = 30.0f;
  float FrisbeeMovementInfelicity = 0.35f;
  platform::TemplateRef FrisbeePrefab;
  platform::TemplateRef perfectWordPrefab;
  float stickmanRunSpeed = 10.0f;
  float opponentRunSpeed = 10.0f;
  float opponentSideStepSpeed = 4.5f;
  float opponentDeffenceSpeed = 40.0f;
  float opponentSideStepDistanceToTurn = 4.5f;
  float opponentSideStepPause = 0.1f;
  float stickmanFinalJumpDistance = 5.0f;
  float stickmanFinalJumpMinXDistance = 3.0f;
  float stickmanFinalJumpMaxXDistance = 3.0f;
  float stickmanDeffenceRadiusMin = 2.0f;
  float stickmanDeffenceRadiusMax = 4.0f;
  std::vector<platform::TemplateRef> levelPrefabs;
  std::vector<platform::TemplateRef> easyLevelPrefabs;
  int easyLevelsCap = 5;
  platform::Ref<platform::Object> levelEnvironmentObject;  // "LevelEnvironment" in data
  std::vector<platform::TemplateRef> LevelEnvironments;
  platform::TemplateRef stadiumEnvironment;
  std::vector<EnvType> EnvTypes{EnvType::NonUnique, EnvType::Beach, EnvType::NonUnique, EnvType::Stadium,
                                EnvType::NonUnique, EnvType::Park,  EnvType::NonUnique, EnvType::Snow};
  int IntervalToPaintLevel = 5;
  float randomFloatMin = 1.0f;
  float randomFloatMax = 1.0f;
  int randomIntMin = 0;
  int randomIntMax = 1;
  platform::TemplateRef fireWorksPrefab;
  platform::Ref<platform::Object> particleParent;
  std::vector<platform::TemplateRef> prefabs;
  float spawnTimerMin = 1.0f;
  float spawnTimerMax = 1.0f;
  int moneyMult = 3;
  std::string userClothesKey = "UserClothes";
  std::string userBody = "uBody", userShorts = "uShorts", userTShirt = "uTShirt", userBoots = "uBoots",
              userCap = "uCap", userGloves = "uGloves";
  std::string opponentClothesKey = "OpponentClothes";
  std::string opBody = "oBody", opShorts = "oShorts", opTShirt = "oTShirt", opBoots = "oBoots", opCap = "oCap",
              opGloves = "oGloves";

  // --- Manager references
  platform::Ref<LineManager> lineManager;
  platform::Ref<SlowMotionManager> slowMotionManager;
  platform::Ref<AudioManager> audioManager;
  platform::Ref<CheatManager> cheatManager;
  platform::Ref<PrefabSpawner> prefabSpawner;
  platform::Ref<ColorsManager> colorsManager;
  platform::Ref<ChampionshipManager> championshipManager;
  platform::Ref<ClothColorManager> clothColorManager;
  platform::Ref<UnlockShopSectionsManager> unlockShopSectionsManager;
  platform::Ref<AdsManager> adsManager;
  platform::Ref<NotificationCenter> notificationCenter;
  platform::Ref<BrellowManager> brellowManager;

 protected:
  void OnEnable() override { Init(); }

 private:
  template <class T>
  void Store(T UserData::*field, T value) {
    userData.*field = std::move(value);
    SaveUserData();
  }
  template <class T>
  T* Manager(platform::Ref<T>& ref);
  // The zone count of the current level, or of the template the level number picks before one exists.
  std::optional<int> LevelZoneCount() const;
  bool IsFinalLeaguePos();
  game::Zone* ZoneAt(int index) const;
  Stickman* StickmanAt(int index) const;

  std::shared_ptr<SaveStore> saveStore_;
  int saveBatchDepth_ = 0;
  bool saveBatchPending_ = false;
  Corvane* corvane_ = nullptr;
};

}  // namespace game
