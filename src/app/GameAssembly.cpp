#include "app/GameAssembly.hpp"

#include <filesystem>
#include <iostream>

#include "app/SystemLanguage.hpp"
#include "core/GameComponents.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/audio/RecordingAudio.hpp"
#include "platform/audio/RecordingHaptics.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/RecordingPublisher.hpp"

namespace app {

namespace {

constexpr const char* kSceneFile = "scene.json";

std::filesystem::path AssetsFolder(const Options& options) {
#ifdef THROWLINE_DATA_DIR
  std::filesystem::path fallback = THROWLINE_DATA_DIR;
#else
  std::filesystem::path fallback = "data";
#endif
  std::filesystem::path folder = options.assets.value_or(fallback);
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / kSceneFile, error))
    throw OptionsError("--assets: no game data in " + folder.string() + " (" + kSceneFile + " is missing)");
  return folder;
}

platform::LaunchSettings::Ads ToLaunchAds(AdsMode mode) {
  switch (mode) {
    case AdsMode::None:
      return platform::LaunchSettings::Ads::None;
    case AdsMode::Decline:
      return platform::LaunchSettings::Ads::Decline;
    default:
      return platform::LaunchSettings::Ads::Ready;
  }
}

}  // namespace

GameAssembly::GameAssembly(const Options& options) : options_(options) {
  auto assets = AssetsFolder(options_);
  engine_ = std::make_unique<platform::Engine>(
      platform::EngineConfig{options_.seed, glm::ivec2(options_.width, options_.height)});
  OpenTrace();
  engine_->Log().SetEcho(&std::cerr);
  engine_->Log().SetEchoLevel(platform::LogLevel::Error);
  platform::RegisterEngineComponents(registry_);
  game::RegisterGameComponents(registry_);
  templates_ = std::make_unique<platform::TemplateLibrary>(assets, registry_);
  std::vector<platform::FieldOverrideSpec> overrides;
  for (auto& set : options_.sets) overrides.push_back({set.component, set.field, set.value});
  ProvideServices(assets);
  templates_->SetOverrides(std::move(overrides));
  LoadScene();
}

GameAssembly::~GameAssembly() = default;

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

void GameAssembly::ProvideServices(const std::filesystem::path& assets) {
  auto launch = std::make_shared<platform::LaunchSettings>();
  launch->ads = ToLaunchAds(options_.ads);
  launch->rewardAnswersFromScript = options_.script.has_value();
  launch->headless = options_.headless;
  for (auto& [key, value] : options_.remotes) launch->remote[key] = value;
  engine_->Provide(launch);
  publisher_ =
      std::make_shared<game::RecordingPublisher>(*engine_, launch->ads, launch->rewardAnswersFromScript);
  engine_->Provide<game::PublisherFramework>(publisher_);

  auto dataDir = options_.dataDir.value_or(platform::Storage::DefaultDataDir("throwline"));
  auto storage = std::make_shared<platform::Storage>(dataDir);
  engine_->Provide(storage);
  engine_->Provide(std::make_shared<platform::KeyValueStore>(*storage, "prefs.json", &engine_->Log()));

  auto animations = std::make_shared<platform::AnimationLibrary>(assets);
  if (std::filesystem::is_directory(assets / "animation")) animations->LoadFolder("animation");
  engine_->Provide(animations);

  auto audio = std::make_shared<platform::RecordingAudio>(&engine_->GetTrace());
  audio->SetClock([engine = engine_.get()] { return engine->GetTime().RealTime(); });
  engine_->Provide<platform::AudioDevice>(audio);
  engine_->Provide<platform::Haptics>(std::make_shared<platform::RecordingHaptics>(&engine_->GetTrace()));

  auto localization = std::make_shared<platform::Localization>();
  localization->LoadFolder(assets / "localization");
  const std::string language = SystemLanguage(LocaleVariables::FromEnvironment(), localization->Languages());
  if (!language.empty()) localization->SetLanguage(language);
  engine_->Provide(localization);
  engine_->Provide(std::make_shared<platform::UiSystem>(*engine_));
}

void GameAssembly::LoadScene() {
  auto root = templates_->BuildScene(templates_->ReadJson(kSceneFile), kSceneFile);
  engine_->GetScene().InstantiateRoots(*root);
}

bool GameAssembly::ClickButton(const std::string& handler) {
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
