/*
 * Prepares an engine so that the game scene can run in it: the component classes are registered,
 * the services are provided, and the scene is built from the data folder. The services come before
 * the scene, because the scene's objects wake as they are put in. One LaunchSettings object is
 * shared along the way: it is filled from the caller's settings, handed to the engine, read for
 * the publisher and completed last with the language in effect.
 */
#include "app/GameServices.hpp"

#include "app/SystemLanguage.hpp"
#include "core/CoreComponents.hpp"
#include "economy/EconomyComponents.hpp"
#include "environment/EnvironmentComponents.hpp"
#include "field/FieldComponents.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/audio/RecordingAudio.hpp"
#include "platform/audio/RecordingHaptics.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/PresentationComponents.hpp"
#include "progression/ProgressionComponents.hpp"
#include "services/CorvaneAppConfig.hpp"
#include "services/CorvaneImp.hpp"
#include "services/RecordingPublisher.hpp"
#include "services/ServicesComponents.hpp"
#include "ui/UiComponents.hpp"

namespace app {

namespace {

constexpr const char* kSceneFile = "scene.json";

void ProvideAudio(platform::Engine& engine) {
  auto audio = std::make_shared<platform::RecordingAudio>(&engine.GetTrace());
  // The clock keeps a reference to the engine, so the engine has to outlive every use of this
  // audio device.
  audio->SetClock([&engine] { return engine.GetTime().RealTime(); });
  engine.Provide<platform::AudioDevice>(audio);
  engine.Provide<platform::Haptics>(std::make_shared<platform::RecordingHaptics>(&engine.GetTrace()));
}

void ProvideTexts(platform::Engine& engine, const ServiceSettings& settings,
                  platform::LaunchSettings& launch) {
  auto localization = std::make_shared<platform::Localization>();
  localization->LoadFolder(settings.assets / "localization");
  std::string language = settings.language;
  // A language given in the settings wins, and the environment is consulted only without one. It
  // is matched against the languages just loaded, so LoadFolder has to come first.
  if (language.empty())
    language = SystemLanguage(LocaleVariables::FromEnvironment(), localization->Languages());
  if (!language.empty()) localization->SetLanguage(language);
  // Read back from the localization instead of copied from `language`, so the launch settings
  // still name the language in effect when SetLanguage was skipped. The engine already holds this
  // same object.
  launch.systemLanguage = localization->Language();
  engine.Provide(localization);
  engine.Provide(std::make_shared<platform::UiSystem>(engine));
}

// The phone's services as local stand-ins, and the deployment settings they are started with.
void ProvidePhoneServices(platform::Engine& engine, const ServiceSettings& settings) {
  // Loaded ahead of the services because the remote settings below take their delay from it.
  auto config = std::make_shared<game::CorvaneAppConfig>(game::CorvaneAppConfig::Load(settings.assets));
  engine.Provide(config);
  engine.Provide<platform::CrashReporter>(std::make_shared<platform::RecordingCrashReporter>(engine));
  engine.Provide<platform::Attribution>(std::make_shared<platform::RecordingAttribution>(engine));
  engine.Provide<platform::LocalNotifications>(std::make_shared<platform::RecordingNotifications>(engine));
  engine.Provide<platform::RatingPrompt>(std::make_shared<platform::RecordingRatingPrompt>(engine));
  engine.Provide<platform::LinkOpener>(std::make_shared<platform::LoggedLinkOpener>(engine));
  engine.Provide<platform::RemoteSettings>(
      std::make_shared<platform::LaunchRemoteSettings>(engine, settings.remote, config->remoteSettingsDelay));
}

}  // namespace

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  platform::RegisterEngineComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterFieldComponents(registry);
  game::RegisterPresentationComponents(registry);
  game::RegisterProgressionComponents(registry);
  game::RegisterEconomyComponents(registry);
  game::RegisterEnvironmentComponents(registry);
  game::RegisterServicesComponents(registry);
  game::RegisterUiComponents(registry);
}

std::shared_ptr<game::RecordingPublisher> ProvideGameServices(platform::Engine& engine,
                                                              const ServiceSettings& settings) {
  // Kept as a shared pointer because ProvideTexts still writes the system language into it after
  // the engine has it.
  auto launch = std::make_shared<platform::LaunchSettings>();
  launch->ads = settings.ads;
  launch->rewardAnswersFromScript = settings.rewardAnswersFromScript;
  launch->headless = settings.headless;
  launch->remote = settings.remote;
  engine.Provide(launch);

  auto publisher =
      std::make_shared<game::RecordingPublisher>(engine, launch->ads, launch->rewardAnswersFromScript);
  engine.Provide<game::PublisherFramework>(publisher);
  ProvidePhoneServices(engine, settings);

  // Without a data folder neither a Storage nor a KeyValueStore is provided. With one, the storage
  // comes first, since the key-value store is built on it.
  if (settings.dataDir) {
    auto storage = std::make_shared<platform::Storage>(*settings.dataDir);
    engine.Provide(storage);
    engine.Provide(std::make_shared<platform::KeyValueStore>(*storage, "prefs.json", &engine.Log()));
  }
  // Built after the publisher, the deployment settings and any storage, so that the engine already
  // has them when this constructor runs.
  engine.Provide<game::Corvane>(std::make_shared<game::CorvaneImp>(engine));

  auto animations = std::make_shared<platform::AnimationLibrary>(settings.assets);
  // The animation folder is optional: without it the library is still provided, with nothing
  // loaded from there.
  if (std::filesystem::is_directory(settings.assets / "animation")) animations->LoadFolder("animation");
  engine.Provide(animations);
  engine.Provide(std::make_shared<platform::PictureLibrary>(settings.assets, &engine.Log()));

  ProvideAudio(engine);
  ProvideTexts(engine, settings, *launch);
  return publisher;
}

// Call this after RegisterGameComponents and ProvideGameServices, as the objects may need both
// while they are built and woken.
void LoadGameScene(platform::Engine& engine, platform::TemplateLibrary& templates) {
  auto root = templates.BuildScene(templates.ReadJson(kSceneFile), kSceneFile);
  engine.GetScene().InstantiateRoots(*root);
}

}  // namespace app
