/*
 * Runs the loading screen as a routine that advances once a frame, and sets the frame pacing in a
 * separate component. Crash reporting is set up before the routine starts, so it is in place while
 * the game scene loads. The bar image itself holds the progress shown: SetFill writes it, Fill
 * reads it back, and the routine decides from it when the scene may activate.
 */
#include "core/LoadCore.hpp"

#include <algorithm>

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/CorvaneAppConfig.hpp"

namespace game {

void LoadCore::Describe(platform::FieldBuilder<LoadCore>& f) {
  f.Field("loadBar", &LoadCore::loadBar)
      .Field("icon", &LoadCore::icon)
      .Field("sceneIndex", &LoadCore::sceneIndex, platform::rules::AtLeast(0))
      .Field("smoothLoadingBarModifier", &LoadCore::smoothLoadingBarModifier, platform::rules::Above(0.0f))
      .Field("smoothLoadingBarModifierAfter90Percent", &LoadCore::smoothLoadingBarModifierAfter90Percent,
             platform::rules::Above(0.0f));
}

void LoadCore::Start() {
  // The reporter is optional; the app config is required only when there is one.
  if (auto* crashes = GetEngine().Service<platform::CrashReporter>()) {
    crashes->Init(GetEngine().Require<CorvaneAppConfig>().crashReportingId, true);
    crashes->EnableUncaughtExceptionHandler();
  }
  StartRoutine(LoadGameSceneAsync());
}

float LoadCore::Fill() const {
  const platform::Image* bar = loadBar.Get();
  return bar ? bar->FillAmount() : 0.0f;
}

void LoadCore::SetFill(float fill) {
  platform::Image* bar = loadBar.Get();
  if (!bar) return;
  bar->SetFillAmount(fill);
  // The icon rides at the bar's fill across the bar's width.
  if (platform::RectTransform* marker = icon.Get()) {
    const platform::RectTransform* rect = bar->GetComponent<platform::RectTransform>();
    const float width = rect ? rect->WorldRect().Size().x : 0.0f;
    // Uses the fill read back from the bar, so icon and bar agree: 0.5 on a width of 400 puts the
    // icon at 200.
    marker->anchoredPosition = {bar->FillAmount() * width, 0.0f};
  }
}

platform::Routine LoadCore::LoadGameSceneAsync() {
  platform::Engine& engine = GetEngine();
  engine.SetBackgroundLoadingPriority(platform::LoadPriority::High);
  co_await platform::EndOfFrame{};
  std::shared_ptr<platform::SceneLoad> load = engine.LoadSceneAsync(sceneIndex);
  // Holds the loaded scene back until the bar has caught up.
  load->allowSceneActivation = false;
  float maxProgressValue = 0.0f;
  while (load->Progress() < 1.0f) {
    // The target never drops; a progress of 0.45 against 0.9 gives 0.5.
    maxProgressValue = std::max(maxProgressValue, load->Progress() / platform::SceneLoad::kLoadedProgress);
    // The clamp stops a step at the target: from 0.495 with target 0.5, a step of 0.01 ends at
    // 0.5.
    if (maxProgressValue > Fill() || Fill() < kActivateFrom)
      SetFill(std::clamp(Fill() + smoothLoadingBarModifier, 0.0f, maxProgressValue));
    if (Fill() >= kActivateFrom) {
      SetFill(Fill() + smoothLoadingBarModifierAfter90Percent);
      load->allowSceneActivation = true;
    }
    co_await platform::EndOfFrame{};
  }
  SetFill(1.0f);
  co_await platform::EndOfFrame{};
}

void MainCore::Awake() {
  platform::FrameSettings& frames = GetEngine().GetFrameSettings();
  frames.targetFrameRate = kTargetFrameRate;
  frames.vSyncCount = kVSyncCount;
}

}  // namespace game
