#pragma once

// A bare field for the stick-figure tests: an engine with the shipped figure templates, their
// animation controller and physics, and a data record, without the match controller or a level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameServices.hpp"
#include "core/GameData.hpp"
#include "field/Level.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Template.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "support/Managers.hpp"
#include "support/TestPaths.hpp"

namespace figures_test {

inline const std::string kDataFolder = test_support::DataFolder();
inline constexpr const char* kTeamTemplate = "figures/stickman.json";
inline constexpr const char* kDefenderTemplate = "figures/defender.json";
inline constexpr float kFrame = static_cast<float>(platform::Engine::kHeadlessFrameSeconds);

class FigureWorld {
 public:
  FigureWorld() {
    test_support::ProvideProgramServices(engine);
    app::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(kDataFolder, registry);
    data = &engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
    test_support::AddMissingManagers(engine.GetScene());
  }

  // A figure from a shipped template, standing at `position` and facing `yawDegrees` (0: up the field).
  game::Stickman& Spawn(const char* file, glm::vec3 position, float yawDegrees = 0.0f) {
    auto made = library->Load(file);
    platform::Object& object = engine.GetScene().Instantiate(
        made->Prototype(), position, platform::math::Euler(glm::vec3(0.0f, yawDegrees, 0.0f)));
    return *object.GetComponent<game::Stickman>();
  }
  game::Stickman& Team(glm::vec3 position, float yaw = 0.0f) { return Spawn(kTeamTemplate, position, yaw); }
  game::Stickman& Defender(glm::vec3 position, float yaw = 180.0f) {
    return Spawn(kDefenderTemplate, position, yaw);
  }

  // A level of one zone per figure, in order, so the data record knows the holder (zone 0) and the
  // receiver (zone 1).
  game::Level& Row(std::initializer_list<game::Stickman*> figures) {
    auto& level = engine.GetScene().CreateObject("Level").AddComponent<game::Level>();
    for (game::Stickman* figure : figures) {
      auto& zone = engine.GetScene().CreateObject("Zone").AddComponent<game::Zone>();
      zone.stickman = figure->SelfRef<game::Stickman>();
      level.zones.push_back(zone.SelfRef<game::Zone>());
    }
    data->SetCurrentLevel(&level);
    data->match.CurrentZoneIndex = 0;
    return level;
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  // Runs frames until `done` holds or `limit` frames have passed; the number of frames run.
  template <class F>
  int FramesUntil(F&& done, int limit) {
    int n = 0;
    while (n < limit && !done()) {
      Frames();
      ++n;
    }
    return n;
  }

  static const platform::Animator& AnimatorOf(const game::Stickman& figure) {
    return *figure.GetObject().GetComponent<platform::Animator>();
  }
  static std::string State(const game::Stickman& figure) {
    return std::string(AnimatorOf(figure).CurrentState());
  }

  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> library;
  game::GameData* data = nullptr;
};

}  // namespace figures_test
