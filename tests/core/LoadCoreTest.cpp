// The loading scene: the bar follows the background load of the game scene, and the switch.

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>

#include "app/GameServices.hpp"
#include "app/TemplateSceneSource.hpp"
#include "core/LoadCore.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/Managers.hpp"
#include "support/TestPaths.hpp"

namespace {

// The game scene stands in as `steps` pieces of work and one object, "Game".
class SlowScene : public platform::SceneSource {
 public:
  explicit SlowScene(int steps) : steps_(steps) {}
  std::string Name() const override { return "game"; }
  bool Step() override {
    // Counts first and compares afterwards, so a scene of one step is done on the first call, and
    // one of four steps returns false three times.
    if (++done_ < steps_) return false;
    tree_ = std::make_shared<platform::Object>("");
    // The child's own shared pointer ends with this statement, so from here on the parent keeps it
    // alive.
    std::make_shared<platform::Object>("Game")->SetParent(tree_.get(), false);
    return true;
  }
  // Reaches 1 on the very step that reports the scene as done. `steps_` has to be above zero.
  float Progress() const override { return static_cast<float>(done_) / static_cast<float>(steps_); }
  // Hands the tree over and leaves the member empty, so it can be taken once.
  std::shared_ptr<platform::Object> TakeTree() override { return std::move(tree_); }

 private:
  int steps_;
  int done_ = 0;
  std::shared_ptr<platform::Object> tree_;
};

// The shipped loading scene, and a game scene that takes `steps` pieces to load.
class Scenes : public platform::SceneCatalog {
 public:
  Scenes(platform::TemplateLibrary& templates, int steps) : templates_(templates), steps_(steps) {}
  std::unique_ptr<platform::SceneSource> Open(int index) override {
    if (index == 0) return std::make_unique<app::TemplateSceneSource>(templates_, "loading.json");
    return std::make_unique<SlowScene>(steps_);
  }

 private:
  // Held by reference, so the library has to outlive the catalog and the sources it opens.
  platform::TemplateLibrary& templates_;
  int steps_;
};

struct Frame {
  float fill;
  float iconX;
  float highest;  // the highest progress / 0.9 the load reported so far
};

struct LoadingRun {
  std::vector<Frame> frames;  // each loading frame, as shown after it
  float barWidth = 0;
};

// Plays the loading scene frame by frame until the game scene takes over, and records what the bar
// showed after each frame.
LoadingRun PlayLoading(int steps) {
  platform::Engine engine;
  std::stringstream trace;
  engine.SetTrace(std::make_unique<platform::Trace>(trace));
  test_support::ProvideProgramServices(engine);
  platform::ComponentRegistry registry;
  app::RegisterGameComponents(registry);
  platform::TemplateLibrary templates(test_support::DataFolder(), registry);
  engine.Provide<platform::SceneCatalog>(std::make_shared<Scenes>(templates, steps));
  engine.LoadScene(0);

  LoadingRun run;
  float highest = 0;
  // The limit of 600 frames makes a load that never ends fail the checks below instead of hanging.
  // The slowest case needs about 1000 / 4 = 250 frames.
  for (int i = 0; i < 600 && engine.ActiveSceneIndex() == 0; ++i) {
    auto* bar = engine.GetScene().Find("LoadCanvas/BarBack/Bar");
    auto* icon = engine.GetScene().Find("LoadCanvas/BarBack/Bar/Icon");
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
    // The frame just run may have switched scenes, and then `bar` and `icon` belong to a scene
    // that is gone. Leaving here keeps them from being used.
    if (engine.ActiveSceneIndex() != 0) break;
    // Dividing by the progress of a fully loaded scene brings the load to the bar's scale: 0.45 of
    // 0.9 is half a bar.
    if (engine.SceneLoadPending())
      highest =
          std::max(highest, engine.LoadSceneAsync(1)->Progress() / platform::SceneLoad::kLoadedProgress);
    run.barWidth = bar->GetComponent<platform::RectTransform>()->WorldRect().Size().x;
    run.frames.push_back({bar->GetComponent<platform::Image>()->FillAmount(),
                          icon->GetComponent<platform::RectTransform>()->anchoredPosition.x, highest});
  }
  EXPECT_EQ(engine.ActiveSceneIndex(), 1) << "the game scene is switched in";
  EXPECT_NE(engine.GetScene().Find("Game"), nullptr);
  EXPECT_EQ(engine.GetScene().Find("LoadCanvas"), nullptr);
  return run;
}

struct BarCase {
  const char* name;
  int steps;  // pieces of work; the loading scene asks for four a frame
};

// Tests list their case by name.
inline void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class LoadingBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(LoadingBar, NeverRunsAheadOfTheLoadThenFillsAndShowsFullBeforeTheSwitch) {
  LoadingRun run = PlayLoading(GetParam().steps);
  ASSERT_GE(run.frames.size(), 3u);
  // The size serves as "not reached yet", because no frame has that index.
  size_t from = run.frames.size();  // the first frame at 0.89 or more
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& f = run.frames[i];
    EXPECT_GE(f.fill, 0.0f);
    EXPECT_NEAR(f.iconX, f.fill * run.barWidth, 1e-3f) << "the icon rides at the fill";
    // Set before the check below, so the frame that crosses the limit is already free to run ahead
    // of the load.
    if (from == run.frames.size() && f.fill >= game::LoadCore::kActivateFrom - 1e-6f) from = i;
    if (from == run.frames.size()) {
      EXPECT_LE(f.fill, f.highest + 1e-6f) << "frame " << i;
    }
  }
  // Without such a frame the loop below would have nothing to check and would pass unnoticed.
  ASSERT_LT(from, run.frames.size());
  // From 0.89 on, at least 0.05 a frame up to the full bar, whatever the load.
  for (size_t i = from + 1; i < run.frames.size(); ++i)
    EXPECT_GE(run.frames[i].fill, std::min(1.0f, run.frames[i - 1].fill + 0.05f) - 1e-4f) << "frame " << i;
  // At four steps a frame, 1000 steps need at least 250 frames. For a single step the division
  // gives 0, so this asks nothing there.
  EXPECT_GE(run.frames.size(), static_cast<size_t>(GetParam().steps / 4)) << "the switch waits for the data";
  // The last recorded frame is the one before the switch, so the player gets to see the bar full.
  EXPECT_FLOAT_EQ(run.frames.back().fill, 1.0f);
  EXPECT_NEAR(run.frames.back().iconX, run.barWidth, 1e-3f) << "the icon ends at the bar's right end";
}

// The loads lie on both sides of the bar's own speed: one step is done in the first frame, 360
// steps take 90 frames and 1000 take 250.
INSTANTIATE_TEST_SUITE_P(Loads, LoadingBar,
                         ::testing::Values(BarCase{"OneFrame", 1}, BarCase{"AsFastAsTheBar", 360},
                                           BarCase{"SlowerThanTheBar", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainCore, AsksForSixtyFramesWithAdaptiveSync) {
  platform::Engine engine;
  // Adding the component is enough: no frame is run before the settings are read.
  engine.GetScene().CreateObject("Main").AddComponent<game::MainCore>();
  EXPECT_EQ(engine.GetFrameSettings().targetFrameRate, 60);
  EXPECT_EQ(engine.GetFrameSettings().vSyncCount, -1);
}

}  // namespace
