#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AdPanel.hpp"
#include "app/Options.hpp"
#include "app/SaveProblemNotice.hpp"
#include "app/ScriptHooks.hpp"
#include "app/SessionRecorder.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"

namespace game {
class RecordingPublisher;
}

namespace app {

// The game's data folder when --assets does not name one: the checkout's data/ (the build records it).
std::filesystem::path DefaultAssetsFolder();

// Puts the game together from the options: the engine with its services, every component class,
// the data folder's templates and the game scene. Throws platform::DataError on broken data and
// OptionsError on an option whose value cannot be used (a missing data folder, an unwritable trace or
// recording, --set of a component or field that does not exist), before anything is written to the
// data folder.
class GameAssembly : public ScriptHooks {
 public:
  explicit GameAssembly(const Options& options);
  ~GameAssembly() override;

  platform::Engine& GetEngine() { return *engine_; }
  const Options& GetOptions() const { return options_; }
  // True when the trace goes to standard output (progress lines then go to standard error).
  bool TraceOnStdout() const { return options_.trace && *options_.trace == "-"; }

  // Plays the loading scene in fixed 1/60 s frames until the game scene runs (its clock then starts
  // at 0); throws std::runtime_error when it never does.
  void FinishLoading();

  // The ad stand-in's panel: in a run for the window with neither --ads nor a script, each ad plays
  // there and the player may close it. Null otherwise (every video is then answered at once).
  AdPanel* GetAdPanel() { return adPanel_.get(); }
  // Says once that the player's progress cannot be saved; the drivers show it.
  SaveProblemNotice& SaveNotice() { return *saveNotice_; }
  // Waits for the forbidden-word list that the game scene's first frame starts parsing on a thread, so
  // that a name typed early is checked on the same frame in every run (headless, and a recorded window).
  void SettleBackgroundWork();

  // With --record, what writes the session down (the drivers call it around each frame); else null.
  SessionRecorder* GetRecorder() { return recorder_.get(); }

  bool ClickButton(const std::string& handler) override;
  bool TypeText(const std::string& text) override;
  bool AnswerReward(bool granted) override;

 private:
  void OpenTrace();
  void SetOverrides();
  bool ShowsAdPanel() const;
  void OpenRecord();
  void StartRecorder();
  void ProvideServices(const std::filesystem::path& assets);

  Options options_;
  std::ofstream traceFile_;
  std::unique_ptr<platform::Engine> engine_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::TemplateLibrary> templates_;
  std::shared_ptr<game::RecordingPublisher> publisher_;
  std::unique_ptr<AdPanel> adPanel_;
  std::unique_ptr<SaveProblemNotice> saveNotice_;
  std::ofstream recordFile_;
  std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace app
