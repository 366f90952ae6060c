#include "core/GameData.hpp"

#include <algorithm>

#include "core/save/FileSaveStore.hpp"
#include "field/Level.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"

namespace game {

void GameData::Describe(platform::FieldBuilder<GameData>& f) {
  f.Include(&GameData::tuning).Include(&GameData::match).Operation("Init", &GameData::Init);
}

void GameData::Init() {
  platform::Engine& engine = GetEngine();
  saved.SetLog(&engine.Log());
  // Every credit and spend shows in the trace, so that a run's money can be added up.
  saved.OnMoneyChange([&engine](int before, int after) {
    engine.GetTrace().Event("money", {{"change", after - before}, {"money", after}});
  });
  if (!saved.HasStore()) saved.SetStore(MakeSaveStore());
  saved.Load();
}

std::shared_ptr<SaveStore> GameData::MakeSaveStore() {
  platform::Engine& engine = GetEngine();
  if (SaveStore* provided = engine.Service<SaveStore>()) {
    // Non-owning: the engine keeps the service alive for as long as the scene.
    return std::shared_ptr<SaveStore>(std::shared_ptr<SaveStore>(), provided);
  }
  platform::Storage* storage = engine.Service<platform::Storage>();
  if (!storage) return std::make_shared<MemorySaveStore>();
  // The save files in the player's data folder.
  const GameTuning& t = tuning;
  ClothingKeys keys{t.userClothesKey,
                    {t.userBody, t.userShorts, t.userTShirt, t.userBoots, t.userCap, t.userGloves},
                    t.opponentClothesKey,
                    {t.opBody, t.opShorts, t.opTShirt, t.opBoots, t.opCap, t.opGloves}};
  UserDataLimits limits;
  limits.maxLeaguePos = std::max(0, static_cast<int>(t.DotsStack.size()) - 1);
  return std::make_shared<FileSaveStore>(*storage, engine.Service<platform::KeyValueStore>(), &engine.Log(),
                                         std::move(keys), limits);
}

void GameData::SetKeysCount(int v) {
  match.testKey = std::clamp(v, 0, 3);
}

game::Level* GameData::CurrentLevel() const {
  return match.currentLevel.Get();
}

void GameData::SetCurrentLevel(game::Level* level) {
  match.currentLevel = level ? level->SelfRef<game::Level>() : platform::Ref<game::Level>();
}

}  // namespace game
