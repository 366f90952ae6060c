#include "app/HeadlessDriver.hpp"

#include <cmath>
#include <iostream>
#include <limits>

namespace app {

HeadlessDriver::HeadlessDriver(GameAssembly& game, std::vector<ScriptCommand> script)
    : game_(game), script_(std::move(script), game.GetEngine().GetInput(), game) {}

int64_t HeadlessDriver::FrameLimit() const {
  const Options& options = game_.GetOptions();
  if (options.frames) return *options.frames;
  if (options.seconds) return static_cast<int64_t>(std::llround(*options.seconds * kFramesPerSecond));
  if (options.autoplay && frameHook_) return std::numeric_limits<int64_t>::max();  // the bot ends it
  if (!script_.Commands().empty()) {
    // A script without `quit` runs two seconds past its last command.
    return static_cast<int64_t>(std::ceil(script_.Commands().back().at * kFramesPerSecond)) +
           2 * kFramesPerSecond;
  }
  return kDefaultFrames;
}

int HeadlessDriver::Run() {
  platform::Engine& engine = game_.GetEngine();
  // The loading scene plays first; the frame limit, the script and the bot count from the game
  // scene's first frame, whose clock starts at 0.
  game_.FinishLoading();
  SaveProblemNotice& notice = game_.SaveNotice();
  const int64_t limit = FrameLimit();
  SessionRecorder* recorder = game_.GetRecorder();
  for (int64_t frame = 0; frame < limit; ++frame) {
    if (auto problem = notice.Check()) std::cerr << "throwline: " << problem->Line() << "\n";
    script_.Run(static_cast<double>(frame) * platform::Engine::kHeadlessFrameSeconds);
    if (script_.QuitAsked()) break;
    if (frameHook_ && !frameHook_()) break;
    if (AdPanel* panel = game_.GetAdPanel()) panel->AnswerAll();
    if (recorder) recorder->BeforeFrame();
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
    if (frame == 0) game_.SettleBackgroundWork();
    if (recorder) recorder->AfterFrame();
    if (engine.QuitRequested()) break;
  }
  if (recorder) recorder->Finish();
  if (auto problem = notice.Check()) std::cerr << "throwline: " << problem->Line() << "\n";
  return notice.Seen() ? SaveProblemNotice::kExitCode : 0;
}

}  // namespace app
