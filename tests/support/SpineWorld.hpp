#pragma once

// A game scene built from the shipped data folder, as the program builds it, with the trace kept in
// memory. Used by the core, field and services tests.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/Level.hpp"
#include "support/GameWorld.hpp"
#include "support/TestPaths.hpp"

namespace spine_test {

using Json = nlohmann::json;
using test_support::ParseTrace;

struct WorldOptions : test_support::GameSetup {
  WorldOptions() = default;  // not an aggregate: GCC misreads the inherited members as uninitialised
  std::vector<platform::FieldOverrideSpec> overrides;
  std::string dataFolder = test_support::DataFolder();
};

class SpineWorld : public test_support::GameWorld {
 public:
  explicit SpineWorld(WorldOptions options = {}) : GameWorld(options, options.dataFolder) {
    BuildScene(std::move(options.overrides), options.dataFolder);
  }

  game::Level* Level() { return Data().CurrentLevel(); }

  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& e : Events("call")) out.push_back(e["name"]);
    return out;
  }
  std::vector<Json> Analytics(std::string_view name) {
    std::vector<Json> out;
    for (auto& e : Events("analytics"))
      if (e["name"] == name) out.push_back(e);
    return out;
  }

  // One whole ordinary throw as the input and the disc would report it: press, release, catch.
  void AimThrowCatch() {
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().FrisbeeThrowed();
    Core().FrisbeeArrived();
  }
};

inline platform::FieldOverrideSpec Set(std::string component, std::string field, Json value) {
  return {std::move(component), std::move(field), std::move(value)};
}

}  // namespace spine_test
