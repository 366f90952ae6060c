#include "app/GameAssembly.hpp"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/GameServices.hpp"
#include "app/ScriptOptions.hpp"
#include "app/TemplateSceneSource.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/RecordingPublisher.hpp"
#include "ui/SensitiveWord.hpp"

namespace app {

namespace {

constexpr const char* kSceneFile = "scene.json";

std::filesystem::path AssetsFolder(const Options& options) {
  std::filesystem::path folder = options.assets.value_or(DefaultAssetsFolder());
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / kSceneFile, error))
    throw OptionsError("--assets: no game data in " + folder.string() + " (" + kSceneFile + " is missing)");
  return folder;
}

platform::LaunchSettings::Ads ToLaunchAds(std::optional<AdsMode> mode) {
  switch (mode.value_or(AdsMode::Ready)) {
    case AdsMode::None:
      return platform::LaunchSettings::Ads::None;
    case AdsMode::Decline:
      return platform::LaunchSettings::Ads::Decline;
    default:
      return platform::LaunchSettings::Ads::Ready;
  }
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
#ifdef THROWLINE_DATA_DIR
  return THROWLINE_DATA_DIR;
#else
  return "data";
#endif
}

GameAssembly::GameAssembly(const Options& options) : options_(options) {
  auto assets = AssetsFolder(options_);
  engine_ = std::make_unique<platform::Engine>(
      platform::EngineConfig{options_.seed, glm::ivec2(options_.width, options_.height)});
  OpenTrace();
  OpenRecord();
  saveNotice_ = std::make_unique<SaveProblemNotice>(*engine_);
  engine_->Log().SetEcho(&std::cerr);
  engine_->Log().SetEchoLevel(platform::LogLevel::Error);
  templates_ = std::make_unique<platform::TemplateLibrary>(assets, registry_);
  // The scenes' files are parsed on worker threads while the services start.
  for (const char* scene : {GameScenes::kLoadingFile, GameScenes::kGameFile}) templates_->Prefetch(scene);
  RegisterGameComponents(registry_);
  // The levels, environments and prefabs that designer fields name load when the game first uses
  // them; --check-data reads every one.
  templates_->LoadOnDemand(true);
  SetOverrides();
  ProvideServices(assets);
  StartRecorder();
  // The program starts in its loading scene, which loads the game scene in the background.
  engine_->Provide<platform::SceneCatalog>(std::make_shared<GameScenes>(*templates_));
  engine_->LoadScene(GameScenes::kLoading);
}

GameAssembly::~GameAssembly() = default;

void GameAssembly::FinishLoading() {
  for (int frame = 0; engine_->ActiveSceneIndex() != GameScenes::kGame; ++frame) {
    if (frame == GameScenes::kMaxLoadingFrames) throw std::runtime_error("the game scene did not load");
    engine_->RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
}

void GameAssembly::SetOverrides() {
  std::vector<platform::FieldOverrideSpec> overrides;
  for (auto& set : options_.sets) overrides.push_back({set.component, set.field, set.value});
  try {
    templates_->SetOverrides(std::move(overrides));
  } catch (const platform::DataError& e) {
    // A component or field that does not exist is a mistake on the command line, not in the data.
    throw OptionsError(e.what());
  }
}

void GameAssembly::OpenTrace() {
  if (!options_.trace) return;
  if (*options_.trace == "-") {
    engine_->SetTrace(std::make_unique<platform::Trace>(std::cout));
    return;
  }
  traceFile_.open(*options_.trace, std::ios::out | std::ios::trunc);
  if (!traceFile_) throw OptionsError("--trace: cannot write " + *options_.trace);
  engine_->SetTrace(std::make_unique<platform::Trace>(traceFile_));
}

void GameAssembly::SettleBackgroundWork() {
  if (auto* words = engine_->GetScene().Instance<game::SensitiveWord>()) words->WaitForList();
}

void GameAssembly::OpenRecord() {
  if (!options_.record) return;
  OptionsToRecord(options_);  // refuses, before anything is written, what a script cannot hold
  recordFile_.open(*options_.record, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!recordFile_) throw OptionsError("--record: cannot write " + options_.record->string());
}

void GameAssembly::StartRecorder() {
  if (!options_.record) return;
  std::function<void()> answerHeld;
  // With neither a script nor the player at the ad panel to answer them, held videos are watched at
  // the next frame (as they would be at once), and the recording says so.
  if (!options_.script && !ShowsAdPanel()) {
    answerHeld = [this] {
      while (publisher_->PendingRewards() > 0) publisher_->AnswerReward(true);
    };
  }
  recorder_ = std::make_unique<SessionRecorder>(*engine_, recordFile_, OptionsToRecord(options_),
                                                std::move(answerHeld));
}

void GameAssembly::ProvideServices(const std::filesystem::path& assets) {
  ServiceSettings settings;
  settings.assets = assets;
  settings.ads = ToLaunchAds(options_.ads);
  // A recording holds every rewarded video until the next frame at least, where its replay's
  // script answers it.
  settings.rewardAnswersFromScript =
      options_.script.has_value() || options_.record.has_value() || ShowsAdPanel();
  settings.headless = options_.headless;
  for (auto& [key, value] : options_.remotes) settings.remote[key] = value;
  settings.dataDir = options_.dataDir.value_or(platform::Storage::DefaultDataDir("throwline"));
  publisher_ = ProvideGameServices(*engine_, settings);
  if (ShowsAdPanel()) adPanel_ = std::make_unique<AdPanel>(*engine_, *publisher_);
}

bool GameAssembly::ShowsAdPanel() const {
  return !options_.headless && !options_.ads && !options_.script;
}

bool GameAssembly::ClickButton(const std::string& handler) {
  if (recorder_) recorder_->ButtonCommand(handler);
  if (engine_->Service<platform::UiSystem>()->ClickByHandler(handler)) return true;
  engine_->Log().Error("button " + handler + ": no shown, interactable button is bound to it");
  return false;
}

bool GameAssembly::TypeText(const std::string& text) {
  if (engine_->Service<platform::UiSystem>()->TypeText(text)) return true;
  engine_->Log().Error("type: no input field is shown");
  return false;
}

bool GameAssembly::AnswerReward(bool granted) {
  if (publisher_->AnswerReward(granted)) return true;
  engine_->Log().Error("reward: no rewarded video is pending");
  return false;
}

}  // namespace app
