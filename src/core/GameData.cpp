#include "core/GameData.hpp"

#include <algorithm>

#include "core/CheatManager.hpp"
#include "core/SaveStore.hpp"
#include "core/save/FileSaveStore.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/PrefabSpawner.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "progression/ChampionshipManager.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/Corvane.hpp"
#include "services/NotificationCenter.hpp"

namespace game {

void GameData::Describe(platform::FieldBuilder<GameData>& f) {
  f.Field("startScoringFromLevel", &GameData::startScoringFromLevel)
      .Field("DotsStack", &GameData::DotsStack)
      .Field("moneySplashPrefab", &GameData::moneySplashPrefab)
      .Field("feverHeightYOffset", &GameData::feverHeightYOffset)
      .Field("FeverQualityResultIndex", &GameData::FeverQualityResultIndex)
      .Field("FeverIncrementPerThrow", &GameData::FeverIncrementPerThrow)
      .Field("FeverDecrement", &GameData::FeverDecrement)
      .Field("FeverIncrementPerRisk", &GameData::FeverIncrementPerRisk)
      .Field("opponentRDPrefab", &GameData::opponentRDPrefab)
      .Field("easyLevelsIndexes", &GameData::easyLevelsIndexes)
      .Field("ordinarLevelsIndexes", &GameData::ordinarLevelsIndexes)
      .Field("finalIndex", &GameData::finalIndex)
      .Field("lineXModifier", &GameData::lineXModifier)
      .Field("frisbeeSpeed", &GameData::frisbeeSpeed)
      .Field("FrisbeeMovementInfelicity", &GameData::FrisbeeMovementInfelicity)
      .Field("FrisbeePrefab", &GameData::FrisbeePrefab)
      .Field("perfectWordPrefab", &GameData::perfectWordPrefab)
      .Field("stickmanRunSpeed", &GameData::stickmanRunSpeed)
      .Field("opponentRunSpeed", &GameData::opponentRunSpeed)
      .Field("opponentSideStepSpeed", &GameData::opponentSideStepSpeed)
      .Field("opponentDeffenceSpeed", &GameData::opponentDeffenceSpeed)
      .Field("opponentSideStepDistanceToTurn", &GameData::opponentSideStepDistanceToTurn)
      .Field("opponentSideStepPause", &GameData::opponentSideStepPause)
      .Field("stickmanFinalJumpDistance", &GameData::stickmanFinalJumpDistance)
      .Field("stickmanFinalJumpMinXDistance", &GameData::stickmanFinalJumpMinXDistance)
      .Field("stickmanFinalJumpMaxXDistance", &GameData::stickmanFinalJumpMaxXDistance)
      .Field("stickmanDeffenceRadiusMin", &GameData::stickmanDeffenceRadiusMin)
      .Field("stickmanDeffenceRadiusMax", &GameData::stickmanDeffenceRadiusMax)
      .Field("levelPrefabs", &GameData::levelPrefabs)
      .Field("easyLevelPrefabs", &GameData::easyLevelPrefabs)
      .Field("easyLevelsCap", &GameData::easyLevelsCap)
      .Field("LevelEnvironment", &GameData::levelEnvironmentObject)
      .Field("LevelEnvironments", &GameData::LevelEnvironments)
      .Field("stadiumEnvironment", &GameData::stadiumEnvironment)
      .Field("EnvTypes", &GameData::EnvTypes)
      .Field("IntervalToPaintLevel", &GameData::IntervalToPaintLevel)
      .Field("randomFloatMin", &GameData::randomFloatMin)
      .Field("randomFloatMax", &GameData::randomFloatMax)
      .Field("randomIntMin", &GameData::randomIntMin)
      .Field("randomIntMax", &GameData::randomIntMax)
      .Field("fireWorksPrefab", &GameData::fireWorksPrefab)
      .Field("particleParent", &GameData::particleParent)
      .Field("prefabs", &GameData::prefabs)
      .Field("spawnTimerMin", &GameData::spawnTimerMin)
      .Field("spawnTimerMax", &GameData::spawnTimerMax)
      .Field("moneyMult", &GameData::moneyMult)
      .Field("lineManager", &GameData::lineManager)
      .Field("slowMotionManager", &GameData::slowMotionManager)
      .Field("audioManager", &GameData::audioManager)
      .Field("cheatManager", &GameData::cheatManager)
      .Field("prefabSpawner", &GameData::prefabSpawner)
      .Field("colorsManager", &GameData::colorsManager)
      .Field("championshipManager", &GameData::championshipManager)
      .Field("clothColorManager", &GameData::clothColorManager)
      .Field("unlockShopSectionsManager", &GameData::unlockShopSectionsManager)
      .Field("adsManager", &GameData::adsManager)
      .Field("notificationCenter", &GameData::notificationCenter)
      .Field("brellowManager", &GameData::brellowManager)
      .Field("userClothesKey", &GameData::userClothesKey)
      .Field("userBody", &GameData::userBody)
      .Field("userShorts", &GameData::userShorts)
      .Field("userTShirt", &GameData::userTShirt)
      .Field("userBoots", &GameData::userBoots)
      .Field("userCap", &GameData::userCap)
      .Field("userGloves", &GameData::userGloves)
      .Field("opponentClothesKey", &GameData::opponentClothesKey)
      .Field("opBody", &GameData::opBody)
      .Field("opShorts", &GameData::opShorts)
      .Field("opTShirt", &GameData::opTShirt)
      .Field("opBoots", &GameData::opBoots)
      .Field("opCap", &GameData::opCap)
      .Field("opGloves", &GameData::opGloves)
      .Operation("Init", &GameData::Init)
      .Operation("LoadUserData", &GameData::LoadUserData)
      .Operation("SaveUserData", &GameData::SaveUserData)
      .Operation("SaveUserClothes", &GameData::SaveUserClothes);
}

GameData* GameData::Instance() {
  if (!platform::Engine::HasCurrent()) return nullptr;
  return platform::Engine::Current().GetScene().Instance<GameData>();
}

// --- Persistence ---------------------------------------------------------------------------------

void GameData::Init() {
  corvane_ = &Corvane::GetInstance(GetEngine());
  LoadUserData();
}

void GameData::SetSaveStore(std::shared_ptr<SaveStore> store) { saveStore_ = std::move(store); }

SaveStore& GameData::GetSaveStore() {
  if (!saveStore_) {
    SaveStore* provided = HasOwner() && GetObject().GetScene() ? GetEngine().Service<SaveStore>() : nullptr;
    platform::Storage* storage = HasOwner() && GetObject().GetScene() ? GetEngine().Service<platform::Storage>() : nullptr;
    if (provided) {
      // Non-owning: the engine keeps the service alive for as long as the scene.
      saveStore_ = std::shared_ptr<SaveStore>(std::shared_ptr<SaveStore>(), provided);
    } else if (storage) {
      // The save files in the player's data folder.
      ClothingKeys keys{userClothesKey, {userBody, userShorts, userTShirt, userBoots, userCap, userGloves},
                        opponentClothesKey, {opBody, opShorts, opTShirt, opBoots, opCap, opGloves}};
      UserDataLimits limits;
      limits.maxLeaguePos = std::max(0, static_cast<int>(DotsStack.size()) - 1);
      saveStore_ = std::make_shared<FileSaveStore>(*storage, GetEngine().Service<platform::KeyValueStore>(),
                                                   &GetEngine().Log(), std::move(keys), limits);
    } else {
      saveStore_ = std::make_shared<MemorySaveStore>();
    }
  }
  return *saveStore_;
}

void GameData::LoadUserData() {
  std::optional<UserData> stored = GetSaveStore().Read();
  if (!stored) {
    SaveUserData();
    stored = GetSaveStore().Read();
  }
  if (stored) userData = std::move(*stored);
  // A record from an older or damaged save may hold values no rule can play with.
  if (userData.level < 1) SetLevel(1);
  userData.sectionUnlockProgress = std::clamp(userData.sectionUnlockProgress, 0.0f, 1.0f);
  if (!userData.diskSkinUnlockState.empty()) userData.diskSkinUnlockState[0] = true;
  // Every level set-up reads both teams' clothes: a record without them gets fresh ones.
  if (!userData.clothingState || !userData.opponentClothingState) SaveUserClothes();
}

void GameData::SaveUserClothes() {
  if (!userData.clothingState) userData.clothingState = std::make_shared<ClothingState>(false);
  if (!userData.opponentClothingState) userData.opponentClothingState = std::make_shared<ClothingState>(true);
  if (!GetSaveStore().WriteClothes(userData) && platform::Engine::HasCurrent())
    platform::Engine::Current().Log().Error("the clothing could not be written");
}

GameData::SaveBatch::~SaveBatch() {
  if (--data_.saveBatchDepth_ > 0 || !data_.saveBatchPending_) return;
  data_.saveBatchPending_ = false;
  data_.SaveUserData();
}

void GameData::SaveUserData() {
  userData.dataVersion = USER_DATA_VERSION;
  if (saveBatchDepth_ > 0) {
    saveBatchPending_ = true;
    return;
  }
  if (!GetSaveStore().Write(userData) && platform::Engine::HasCurrent())
    platform::Engine::Current().Log().Error("the save record could not be written");
}

void GameData::SetSectionUnlockProgress(float v) {
  Store(&UserData::sectionUnlockProgress, std::clamp(v, 0.0f, 1.0f));
}

void GameData::SetKeysCount(int v) { testKey = std::clamp(v, 0, 3); }

game::Level* GameData::CurrentLevel() const { return currentLevel.Get(); }

void GameData::SetCurrentLevel(game::Level* level) {
  currentLevel = level ? level->SelfRef<game::Level>() : platform::Ref<game::Level>();
}

// --- Managers ------------------------------------------------------------------------------------

template <class T>
T* GameData::Manager(platform::Ref<T>& ref) {
  if (T* found = ref.Get()) return found;
  if (!HasOwner() || !GetObject().GetScene()) return nullptr;
  T* found = GetScene().Instance<T>();
  if (found) ref = found->template SelfRef<T>();
  return found;
}

LineManager* GameData::GetLineManager() { return Manager(lineManager); }
SlowMotionManager* GameData::GetSlowMotionManager() { return Manager(slowMotionManager); }
AudioManager* GameData::GetAudioManager() { return Manager(audioManager); }
CheatManager* GameData::GetCheatManager() { return Manager(cheatManager); }
PrefabSpawner* GameData::GetPrefabSpawner() { return Manager(prefabSpawner); }
ColorsManager* GameData::GetColorsManager() { return Manager(colorsManager); }
ChampionshipManager* GameData::GetChampionshipManager() { return Manager(championshipManager); }
ClothColorManager* GameData::GetClothColorManager() { return Manager(clothColorManager); }
UnlockShopSectionsManager* GameData::GetUnlockShopSectionsManager() { return Manager(unlockShopSectionsManager); }
AdsManager* GameData::GetAdsManager() { return Manager(adsManager); }
NotificationCenter* GameData::GetNotificationCenter() { return Manager(notificationCenter); }
BrellowManager* GameData::GetBrellowManager() { return Manager(brellowManager); }

Corvane& GameData::GetCorvane() {
  if (!corvane_) corvane_ = &Corvane::GetInstance(GetEngine());
  return *corvane_;
}

}  // namespace game
