// Loading a scene in the background: progress, held activation, the switch and its clocks.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneLoad.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace {

// A scene of `steps` pieces of work whose tree holds one object named `name`.
class CountedSource : public platform::SceneSource {
 public:
  // steps is expected to be at least 1: Progress divides by it, and Step finishes on the call
  // whose count reaches it.
  CountedSource(int steps, std::string name) : steps_(steps), name_(std::move(name)) {}
  std::string Name() const override { return name_ + ".json"; }
  bool Step() override {
    // The count rises before the comparison, so a source of 4 steps answers false three times and
    // builds its tree on the fourth call. A source of 1 step finishes at once.
    if (++done_ < steps_) return false;
    tree_ = std::make_shared<platform::Object>("");
    auto child = std::make_shared<platform::Object>(name_);
    child->SetParent(tree_.get(), false);
    return true;
  }
  float Progress() const override { return static_cast<float>(done_) / static_cast<float>(steps_); }
  // Moves the pointer out, so the tree can be taken once; a later call returns null.
  std::shared_ptr<platform::Object> TakeTree() override { return std::move(tree_); }

 private:
  int steps_;
  std::string name_;
  int done_ = 0;
  std::shared_ptr<platform::Object> tree_;
};

class TwoScenes : public platform::SceneCatalog {
 public:
  explicit TwoScenes(int gameSteps) : gameSteps_(gameSteps) {}
  std::unique_ptr<platform::SceneSource> Open(int index) override {
    if (index == 0) return std::make_unique<CountedSource>(1, "Loading");
    return std::make_unique<CountedSource>(gameSteps_, "Game");
  }

 private:
  int gameSteps_;
};

class SceneLoadTest : public ::testing::Test {
 protected:
  // The catalog is provided before LoadScene(0), because the scenes are opened through it.
  void Start(int gameSteps) {
    engine.SetTrace(std::make_unique<platform::Trace>(trace));
    engine.Provide<platform::SceneCatalog>(std::make_shared<TwoScenes>(gameSteps));
    engine.LoadScene(0);
  }
  void Frame() { engine.RunFrame(platform::Engine::kHeadlessFrameSeconds); }
  bool Has(const char* name) { return engine.GetScene().Find(name) != nullptr; }

  // Declared before the engine so that it is destroyed after it: the engine owns the Trace that
  // writes into this stream.
  std::stringstream trace;
  platform::Engine engine;
};

TEST_F(SceneLoadTest, ProgressClimbsToNinetyPercentAndWaitsForActivation) {
  Start(4);
  auto load = engine.LoadSceneAsync(1);
  load->allowSceneActivation = false;
  EXPECT_EQ(engine.LoadSceneAsync(1), load) << "a second request gets the load already running";
  std::vector<float> seen;
  engine.SetBackgroundLoadingPriority(platform::LoadPriority::Low);  // one piece a frame
  for (int i = 0; i < 6; ++i) {
    Frame();
    seen.push_back(load->Progress());
  }
  // The source's own progress is scaled by 0.9: after one of four pieces 0.25 * 0.9 = 0.225, after
  // three 0.75 * 0.9 = 0.675.
  EXPECT_FLOAT_EQ(seen[0], 0.225f);
  EXPECT_FLOAT_EQ(seen[2], 0.675f);
  EXPECT_FLOAT_EQ(seen[3], 0.9f);
  EXPECT_FLOAT_EQ(seen[5], 0.9f) << "held at 0.9 until activation is allowed";
  EXPECT_TRUE(Has("Loading"));
  EXPECT_FALSE(load->IsDone());

  // Allowing activation takes two frames to show: the first marks the load done at 1.0 with the
  // old scene still active, the second switches.
  load->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_TRUE(Has("Loading")) << "the full bar is shown for a frame before the switch";
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
  Frame();
  EXPECT_FALSE(Has("Loading"));
  EXPECT_TRUE(Has("Game"));
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_FALSE(engine.SceneLoadPending());
}

TEST_F(SceneLoadTest, TheNewSceneStartsItsClocksAndKeepsTheEngineHelpers) {
  Start(1);
  platform::Object& helper = engine.GetScene().CreateObject("Helper");
  helper.SetKeepOnSceneSwitch(true);
  engine.GetTime().SetTimeScale(0.5f);
  // allowSceneActivation is left as created, so nothing holds the load and it finishes in the
  // first frame.
  engine.LoadSceneAsync(1);
  Frame();  // loaded and done
  Frame();  // shown once more, then switched
  ASSERT_EQ(engine.ActiveSceneIndex(), 1);
  // The frame that makes the switch also resets the scene clocks, and the time scale of 0.5 set
  // above returns to 1. Uptime belongs to the engine, so it holds both frames of 1/60 s.
  EXPECT_EQ(engine.GetTime().FrameCount(), 0);
  EXPECT_DOUBLE_EQ(engine.GetTime().RealTime(), 0.0);
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_NEAR(engine.Uptime(), 2.0 / 60.0, 1e-9) << "the run time goes on across the switch";
  EXPECT_TRUE(Has("Helper"));
  EXPECT_NE(trace.str().find(R"("ev":"scene","index":1,"name":"Game.json")"), std::string::npos)
      << trace.str();
}

TEST_F(SceneLoadTest, PostedCallsRunAtTheStartOfTheFrameTheyAreDue) {
  Start(1);
  std::vector<int> ran;
  engine.Post(0, [&] { ran.push_back(0); });
  engine.Post(0.1, [&] { ran.push_back(1); });
  Frame();
  EXPECT_EQ(ran, std::vector<int>{0});
  // Five more frames make six, and 6/60 s reaches the delay of 0.1 s; after five only about 0.083
  // s have passed.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 1})) << "0.1 s: the sixth frame";
}

}  // namespace
