#pragma once

// Every component class the game's data names, the shipped data folder's templates, and a bare scene
// with the data record and a colour manager made in code.

#include <memory>
#include <string>

#include "app/GameServices.hpp"
#include "core/GameData.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/LevelEnvironment.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "support/Managers.hpp"
#include "support/TestPaths.hpp"

namespace environment_test {

inline platform::MaterialPtr Named(const std::string& name) {
  return std::make_shared<platform::Material>(name);
}

class EnvironmentWorld {
 public:
  EnvironmentWorld() {
    test_support::ProvideProgramServices(engine);
    app::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(test_support::DataFolder(), registry);
    data = &engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
    test_support::AddMissingManagers(engine.GetScene());
  }

  // An environment of `type` made in code, with a skybox of its own, as the data record's current one.
  game::LevelEnvironment& Environment(game::EnvType type) {
    platform::Object& root = engine.GetScene().CreateObject("Environment");
    auto& environment = root.AddComponent<game::LevelEnvironment>();
    environment.envType = type;
    root.AddComponent<platform::SceneSkybox>();
    data->match.CurrentEnvironment = environment.SelfRef<game::LevelEnvironment>();
    return environment;
  }
  platform::SceneSkybox& Sky(game::LevelEnvironment& environment) {
    return *environment.GetObject().GetComponent<platform::SceneSkybox>();
  }

  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> library;
  game::GameData* data = nullptr;
};

}  // namespace environment_test
