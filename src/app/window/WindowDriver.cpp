#include "app/window/WindowDriver.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/AdPanel.hpp"
#include "app/ScriptRunner.hpp"
#include "app/TemplateSceneSource.hpp"
#include "app/Translate.hpp"
#include "app/window/NoticeBanner.hpp"
#include "app/window/WindowAudio.hpp"
#include "platform/render/RenderExtractor.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "render/InputListener.hpp"
#include "render/Renderer.hpp"
#include "render/Screenshot.hpp"
#include "render/Window.hpp"

namespace app {

namespace {

// Window events into the engine's input, between frames; typing goes to the focused input field.
// While the ad panel covers the game, presses, typing and the back key are the panel's (a press
// lifted then still reaches the game, so none stays held).
class EngineInput : public render::InputListener {
 public:
  EngineInput(platform::Input& input, platform::UiSystem* ui, AdPanel* panel)
      : input_(input), ui_(ui), panel_(panel) {}
  // Muted, the window's events reach nothing (a recorded session takes none while it loads).
  void SetMuted(bool muted) { muted_ = muted; }
  void OnPointerDown(glm::vec2 position) override {
    if (muted_) return;
    if (PanelShown()) return panel_->Press(position);
    input_.FeedPointerDown(position);
  }
  void OnPointerMove(glm::vec2 position) override {
    if (!muted_ && !PanelShown()) input_.FeedPointerMove(position);
  }
  void OnPointerUp(glm::vec2 position) override {
    if (muted_) return;
    input_.FeedPointerMove(position);
    input_.FeedPointerUp();
  }
  void OnBack() override {
    if (muted_) return;
    if (PanelShown()) return panel_->Back();
    input_.FeedBackKey();
  }
  void OnTextInput(const char* utf8) override {
    if (auto* field = Focused()) field->InsertText(utf8);
  }
  void OnTextComposition(const char* utf8) override {
    if (auto* field = Focused()) field->SetComposition(utf8);
  }
  void OnBackspace() override {
    if (auto* field = Focused(); field && field->Composition().empty()) field->DeleteBackward();
  }
  void OnSubmit() override {
    if (auto* field = Focused(); field && field->Composition().empty()) field->EndEdit();
  }

 private:
  bool PanelShown() const { return panel_ && panel_->Shown(); }
  platform::InputField* Focused() const {
    return ui_ && !muted_ && !PanelShown() ? ui_->FocusedInputField() : nullptr;
  }

  platform::Input& input_;
  platform::UiSystem* ui_;
  AdPanel* panel_;
  bool muted_ = false;
};

// Keyboard text input is on while an input field has the focus, placed at that field.
void FollowFocus(render::Window& window, platform::UiSystem* ui) {
  platform::InputField* field = ui ? ui->FocusedInputField() : nullptr;
  if (!field) {
    window.SetTextInput(false);
    return;
  }
  for (const platform::UiElement& element : ui->ShownElements()) {
    if (element.object != &field->GetObject()) continue;
    const platform::Rect2D area = element.PixelRect();
    window.SetTextInput(true, area.min, area.max);
    return;
  }
  window.SetTextInput(true);
}

void UseWindowAudio(platform::Engine& engine) {
  auto book = std::make_shared<platform::RecordingAudio>(&engine.GetTrace());
  book->SetClock([&engine] { return engine.GetTime().RealTime(); });
  engine.Provide<platform::AudioDevice>(
      std::make_shared<WindowAudio>(std::move(book), std::make_unique<render::SoundDevice>()));
}

}  // namespace

int WindowDriver::Run() {
  const Options& options = game_.GetOptions();
  platform::Engine& engine = game_.GetEngine();
  render::WindowOptions windowOptions;
  windowOptions.gameSize = {options.width, options.height};
  windowOptions.visible = !options.screenshot.has_value();
  // The pace the game asked for (MainCore): its frame rate, and vertical sync unless it asked none.
  const platform::FrameSettings& pace = engine.GetFrameSettings();
  windowOptions.maxFps = options.screenshot ? 0 : std::max(0, pace.targetFrameRate);
  windowOptions.vsync = !options.screenshot.has_value() && pace.vSyncCount != 0;
  render::Window window(windowOptions);
  render::Renderer renderer;
  renderer.WarmUp({options.width, options.height});
  UseWindowAudio(engine);

  AdPanel* panel = game_.GetAdPanel();
  NoticeBanner banner;
  platform::RenderFrame frame;
  // The game's last picture, under the ad panel and the notice banner when they are shown.
  auto render = [&] {
    const double now = engine.GetTime().RealTime();
    const bool covered = panel && panel->Shown();
    if (!covered && !banner.ShownAt(now)) return renderer.Render(frame);
    platform::RenderFrame shown = frame;
    if (covered) panel->Draw(shown);
    banner.Draw(shown, now);
    renderer.Render(shown);
  };
  engine.SetRenderHook([&] {
    frame = platform::RenderFrame();
    frame.screen = {options.width, options.height};
    platform::RenderExtractor::Extract(engine.GetScene(), frame);
    if (auto* ui = engine.Service<platform::UiSystem>()) ui->BuildSnapshot(frame);
    render();
  });

  EngineInput input(engine.GetInput(), engine.Service<platform::UiSystem>(), panel);
  ScriptRunner script(std::move(script_), engine.GetInput(), game_);
  const int64_t frames = options.frames.value_or(-1);
  uint64_t last = SDL_GetPerformanceCounter();
  SessionRecorder* recorder = game_.GetRecorder();
  // The loading scene plays first; --frames, the script and the bot count from the game scene on.
  int loadingFrames = 0;
  for (int64_t n = 0; frames < 0 || n < frames;) {
    input.SetMuted(recorder && engine.ActiveSceneIndex() != GameScenes::kGame);
    if (!window.PollEvents(input)) break;
    const bool loading = engine.ActiveSceneIndex() != GameScenes::kGame;
    if (loading && ++loadingFrames > GameScenes::kMaxLoadingFrames)
      throw std::runtime_error("the game scene did not load");
    if (auto problem = game_.SaveNotice().Check()) {
      std::cerr << "throwline: " << problem->Line() << "\n";
      banner.Show(Translate(engine, "Your progress cannot be saved"),
                  Translate(engine, "The game plays on; what you reach is lost when it closes.") + "\n" +
                      problem->path + ": " + problem->reason,
                  engine.GetTime().RealTime());
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    // A screenshot run and a recorded one are deterministic: they step exactly as the headless
    // program does, and their script's clock counts frames as its does.
    const bool fixedRun = options.screenshot || recorder;
    if (options.screenshot || loadingFrames == 1 || n == 0) seconds = platform::Engine::kHeadlessFrameSeconds;
    if (panel && panel->Shown()) {
      // The game waits under a playing ad, as it would under a real one; so does the bot.
      panel->Advance(seconds);
      render();
      renderer.Present(window);
      ++n;
      continue;
    }
    if (!loading) {
      const platform::Time& time = engine.GetTime();
      script.Run(fixedRun ? static_cast<double>(time.FrameCount()) * platform::Engine::kHeadlessFrameSeconds
                          : time.RealTime());
      if (script.QuitAsked()) break;
      if (hook_ && !hook_()) break;
    }
    if (recorder && !loading) recorder->BeforeFrame();
    engine.RunFrame(fixedRun ? platform::Engine::kHeadlessFrameSeconds : seconds);
    if (fixedRun && !loading && n == 0) game_.SettleBackgroundWork();
    if (recorder && !loading) recorder->AfterFrame();
    renderer.Present(window);
    FollowFocus(window, engine.Service<platform::UiSystem>());
    if (engine.QuitRequested()) break;
    if (!loading) ++n;
  }
  if (recorder) recorder->Finish();
  engine.SetRenderHook(nullptr);
  if (options.screenshot && !render::Screenshot::Save(renderer, options.screenshot->string())) {
    std::cerr << "throwline: cannot write " << options.screenshot->string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
