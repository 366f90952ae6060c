#pragma once

// The slow-motion manager with what it reaches (the data record and the camera) in a bare scene, the
// trace kept in memory, frames of 1/60 s as headless play runs them. Every frame checks the rule
// that the physics step follows the time scale.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Trace.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "support/GameWorld.hpp"
#include "support/Managers.hpp"

namespace slowmo_test {

using Json = nlohmann::json;

inline constexpr float kNormalStep = 0.015f;

class SlowMotionWorld {
 public:
  SlowMotionWorld() {
    engine.SetTrace(std::make_unique<platform::Trace>(trace));
    test_support::ProvideProgramServices(engine);
    platform::Scene& scene = engine.GetScene();
    data = &scene.CreateObject("GameData").AddComponent<game::GameData>();
    camera = &scene.CreateObject("GameCamera").AddComponent<game::GameCamera>();
    test_support::AddMissingManagers(scene);
    slow = scene.Instance<game::SlowMotionManager>();
    Frames(1);  // the manager's first frame: normal time
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
      EXPECT_NEAR(Step(), kNormalStep * Scale(), 1e-7f) << "after frame " << engine.GetTime().FrameCount();
    }
  }
  // Runs frames until `count` more ramps have ended (at most `limit` frames); the frames taken.
  int FramesUntilRampsEnd(int count = 1, int limit = 20000) {
    const size_t goal = RampEnds().size() + static_cast<size_t>(count);
    int frames = 0;
    while (RampEnds().size() < goal && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  float Scale() const { return engine.GetTime().TimeScale(); }
  float Step() const { return engine.GetTime().FixedDeltaTime(); }
  void SetScale(float scale) {
    engine.GetTime().SetTimeScale(scale);
    engine.GetTime().SetFixedDeltaTime(kNormalStep * scale);
  }

  std::vector<Json> TimeScaleEvents() {
    std::vector<Json> out;
    for (Json& e : test_support::ParseTrace(trace.str()))
      if (e["ev"] == "timescale") out.push_back(std::move(e));
    return out;
  }
  std::vector<Json> RampEnds() {
    std::vector<Json> out;
    for (Json& e : TimeScaleEvents())
      if (e["op"] == "RampEnded") out.push_back(std::move(e));
    return out;
  }
  std::vector<std::string> Ops() {
    std::vector<std::string> out;
    for (const Json& e : TimeScaleEvents()) out.push_back(e["op"]);
    return out;
  }
  void ClearTrace() {
    trace.str("");
    trace.clear();
  }

  std::stringstream trace;
  platform::Engine engine;
  game::GameData* data = nullptr;
  game::GameCamera* camera = nullptr;
  game::SlowMotionManager* slow = nullptr;
};

}  // namespace slowmo_test
