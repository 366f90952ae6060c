#pragma once

#include <map>
#include <string>

namespace platform {

// How the outside services should behave this run, as the program was asked on its command line.
// Provided to the engine as a service (engine.Service<LaunchSettings>()).
struct LaunchSettings {
  enum class Ads { Ready, None, Decline };
  Ads ads = Ads::Ready;  // the ad stand-in: every placement ready / none / videos declined
  // Rewarded videos wait for an answer from outside the game: a script's `reward true|false`, or the
  // player at the window's ad panel.
  bool rewardAnswersFromScript = false;
  std::map<std::string, std::string> remote;  // remote-configuration values given with --remote
  bool headless = false;
  // The language of the texts that the system asks for (its locale), or that the command line chose;
  // what the player's "system" language choice goes back to. Empty when the game has no texts in it.
  std::string systemLanguage;
};

}  // namespace platform
