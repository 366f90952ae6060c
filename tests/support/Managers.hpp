#pragma once

// What a small test world that builds only the objects under test needs around them: the program's
// services, and each of the scene's managers that the world did not make itself, with its defaults
// on an object of its own, so that the components under test find every manager they reach (a
// missing one is a broken scene).

#include "app/GameServices.hpp"
#include "core/CheatManager.hpp"
#include "economy/ClothColorManager.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/PrefabSpawner.hpp"
#include "field/LineManager.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/NotificationCenter.hpp"
#include "support/TestPaths.hpp"

namespace test_support {

// The engine services the program provides, from the shipped data folder, texts in English and the
// save left to the world. A world provides its own afterwards where it needs another.
inline void ProvideProgramServices(platform::Engine& engine) {
  app::ServiceSettings settings;
  settings.assets = DataFolder();
  settings.language = "English";
  app::ProvideGameServices(engine, settings);
}

template <class T>
void AddIfMissing(platform::Scene& scene) {
  if (!scene.Instance<T>()) scene.CreateObject(T::kTypeName).template AddComponent<T>();
}

template <class... Managers>
void AddManagers(platform::Scene& scene) {
  (AddIfMissing<Managers>(scene), ...);
}

// The managers of the game's rules and feedback (not the screens, the camera or the input, which a
// world makes itself when its test needs them: AddManagers<game::GameUI, game::GameCamera>).
inline void AddMissingManagers(platform::Scene& scene) {
  AddManagers<game::CheatManager, game::ColorsManager, game::ClothColorManager, game::LineManager,
              game::AudioManager, game::HapticManager, game::SlowMotionManager, game::ChampionshipManager,
              game::BrellowManager, game::NotificationCenter, game::PrefabSpawner>(scene);
}

}  // namespace test_support
