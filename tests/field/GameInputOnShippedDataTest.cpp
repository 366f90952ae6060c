// The shipped game as the program assembles it: a finger pressed, dragged over several frames and
// lifted throws the disc along the very bend the aim line drew.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/GameAssembly.hpp"
#include "app/Options.hpp"
#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestPaths.hpp"

namespace {

// Where the disc is at the start of every physics step while it flies.
class FlightProbe : public platform::Component {
 public:
  std::function<void()> sample;

 protected:
  void FixedUpdate() override {
    if (sample) sample();
  }
};

class ShippedThrow : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test process: ctest runs the cases of this file side by side.
    dataDir = std::filesystem::temp_directory_path() / ("throw-shipped-input-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.headless = true;
    options.assets = std::filesystem::path(test_support::DataFolder());
    options.dataDir = dataDir;
    options.seed = 3;
    game = std::make_unique<app::GameAssembly>(options);
    game->FinishLoading();
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
  platform::Engine& Engine() { return game->GetEngine(); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Engine().RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  game::GameData& Data() { return *Engine().GetScene().Instance<game::GameData>(); }

  std::filesystem::path dataDir;
  std::unique_ptr<app::GameAssembly> game;
};

TEST_F(ShippedThrow, ADraggedFingerThrowsAlongTheBendItDrew) {
  Frames(3);
  ASSERT_TRUE(Data().match.isPlaying) << "the first level starts at once";
  game::LineManager* line = Data().FindSingle<game::LineManager>();
  game::GameInput* input = Data().FindSingle<game::GameInput>();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(input, nullptr);
  platform::Input& finger = Engine().GetInput();
  finger.FeedPointerDown({270, 670});
  Frames();
  ASSERT_TRUE(Data().match.isAiming);
  for (float x : {262.0f, 254.0f, 246.0f, 238.0f, 232.0f}) {
    finger.FeedPointerMove({x, 660});
    Frames();
  }
  Frames();
  const float bend = Data().match.lineXModifier;
  EXPECT_NEAR(bend, input->ModifierForFingerOffset(232.0f - 270.0f), 1e-4f);
  EXPECT_GT(bend, 5.0f) << "38 pixels to the left bend the line well to the right";
  const std::vector<glm::vec3> drawn = line->PointList();
  ASSERT_EQ(drawn.size(), 29u);
  game::Stickman* thrower = Data().CurrentStickman();
  game::Frisbee* disc = Data().match.CurrentFrisbee.Get();
  ASSERT_NE(disc, nullptr);

  std::vector<glm::vec3> flown;
  auto& probe = Engine().GetScene().CreateObject("Probe").AddComponent<FlightProbe>();
  probe.sample = [&] {
    if (disc->isThrowed && !disc->OutcomeReported())
      flown.push_back(disc->GetObject().GetComponent<platform::Rigidbody>()->Position());
  };
  finger.FeedPointerUp();
  Frames();
  EXPECT_EQ(thrower->movePoints, drawn) << "the thrower holds the curve that was on screen";
  for (int i = 0; i < 600 && !disc->OutcomeReported(); ++i) Frames();
  ASSERT_TRUE(disc->OutcomeReported());
  probe.sample = nullptr;

  // In order, the disc came within its tolerance of each point it got to; the flight ends only at
  // the last point, or where something stopped it.
  size_t next = 1;
  for (const glm::vec3& p : flown) {
    while (next < drawn.size() &&
           glm::distance(p, drawn[next]) <= Data().tuning.FrisbeeMovementInfelicity + 0.05f)
      ++next;
  }
  EXPECT_GE(next, 8u) << "it flew a real stretch of the bend";
  if (disc->MyStickman.Get() != Data().CurrentStickman()) {
    // Intercepted: it stopped at a defender somewhere along the bend, never off it.
    for (const glm::vec3& p : flown) {
      float nearest = 1e9f;
      for (const glm::vec3& q : drawn) nearest = std::min(nearest, glm::distance(p, q));
      EXPECT_LT(nearest, 1.0f);
    }
  } else {
    EXPECT_EQ(next, drawn.size());
  }
}

}  // namespace
