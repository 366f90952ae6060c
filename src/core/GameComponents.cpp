/*
 * Fills one component registry with the game's component types. RegisterGameComponents passes the
 * same registry to one helper per area of the game, and each helper adds its types one by one. The
 * helpers keep no state of their own, so everything they do ends up in the registry they are
 * given. A new component class needs its header in the include list and a line in the helper for
 * its area.
 */
#include "core/GameComponents.hpp"

#include "core/CheatManager.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/LevelEnvironment.hpp"
#include "environment/PrefabSpawner.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Opponent.hpp"
#include "field/SpawnPoint.hpp"
#include "field/Stickman.hpp"
#include "field/Tribune.hpp"
#include "field/Zone.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/FeverGainUI.hpp"
#include "presentation/FlashUI.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/ScreenComponents.hpp"
#include "progression/UI_Score.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/NotificationCenter.hpp"

namespace game {

namespace {

// RegisterCoreComponents also registers these three types, together with LoadCore and MainCore, so
// a change to the core list concerns both functions.
void RegisterCore(platform::ComponentRegistry& r) {
  r.Register<GameData>();
  r.Register<GameCore>();
  r.Register<CheatManager>();
}

void RegisterField(platform::ComponentRegistry& r) {
  r.Register<Level>();
  r.Register<Zone>();
  r.Register<Opponent>();
  r.Register<SpawnPoint>();
  r.Register<Stickman>();
  r.Register<LineManager>();
  r.Register<GameInput>();
  r.Register<Frisbee>();
  r.Register<Tribune>();
}

void RegisterPresentation(platform::ComponentRegistry& r) {
  r.Register<GameCamera>();
  r.Register<SlowMotionManager>();
  r.Register<FeverGainUI>();
  r.Register<AudioManager>();
  r.Register<HapticManager>();
  r.Register<FlashUI>();
}

void RegisterProgression(platform::ComponentRegistry& r) {
  r.Register<ChampionshipManager>();
  r.Register<GameUI>();
  r.Register<LevelPassedUI>();
  r.Register<MatchAnnouncementUI>();
  r.Register<UI_Score>();
  // This call adds further types to the same registry, so the list in this helper is not the full
  // set of progression components. Look in ScreenComponents for the rest.
  RegisterScreenComponents(r);
}

void RegisterEconomy(platform::ComponentRegistry& r) {
  r.Register<MoneyUI>();
  r.Register<ClothColorManager>();
  r.Register<UnlockShopSectionsManager>();
}

void RegisterEnvironment(platform::ComponentRegistry& r) {
  r.Register<LevelEnvironment>();
  r.Register<ColorsManager>();
  r.Register<PrefabSpawner>();
}

void RegisterServices(platform::ComponentRegistry& r) {
  r.Register<BrellowManager>();
  r.Register<NotificationCenter>();
  r.Register<AdsManager>();
}

}  // namespace

// A helper that is not called from here leaves its whole group out of the registry, since the
// helpers are local to this source.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
  RegisterCore(registry);
  RegisterField(registry);
  RegisterPresentation(registry);
  RegisterProgression(registry);
  RegisterEconomy(registry);
  RegisterEnvironment(registry);
  RegisterServices(registry);
}

}  // namespace game
