#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/LaunchSettings.hpp"

namespace platform {
class ComponentRegistry;
class Engine;
class TemplateLibrary;
}  // namespace platform

namespace game {
class RecordingPublisher;
}

namespace app {

// How the game's outside world is set up: the program fills this from its options, the tests from
// their fixtures, and both then assemble the game alike.
struct ServiceSettings {
  std::filesystem::path assets;  // the game's data folder
  platform::LaunchSettings::Ads ads = platform::LaunchSettings::Ads::Ready;
  bool rewardAnswersFromScript = false;
  bool headless = true;
  std::map<std::string, std::string> remote;
  // The player's data folder for the save files and the key-value store; without one the caller
  // provides a SaveStore of its own.
  std::optional<std::filesystem::path> dataDir;
  // The language of the texts; empty for the system's.
  std::string language;
};

// Every component class that data may name: the engine's, then each game folder's.
void RegisterGameComponents(platform::ComponentRegistry& registry);

// Provides every engine service the game scene reaches: the launch settings, the recording stand-ins
// of the publisher framework and of the phone's services (crash reporter, attribution, notifications,
// rating prompt, links, remote settings from `remote`) with the deployment settings of the data
// folder's services.json, the analytics facade, audio and haptics, the animation library, the
// texts, the interface, and the player's storage when `dataDir` is given. Answers the publisher, so
// that a script can answer its rewarded videos.
std::shared_ptr<game::RecordingPublisher> ProvideGameServices(platform::Engine& engine,
                                                              const ServiceSettings& settings);

// Builds the game scene of `templates`' data folder (its scene file) and puts its objects in the
// engine's scene, where they wake. Throws platform::DataError on broken data.
void LoadGameScene(platform::Engine& engine, platform::TemplateLibrary& templates);

}  // namespace app
