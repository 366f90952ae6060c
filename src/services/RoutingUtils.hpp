#pragma once

namespace platform {
class Engine;
}

namespace game {

// Opens the game's pages through the platform's link opener.
class RoutingUtils {
 public:
  // The game's page in the phone's store (CorvaneAppConfig::RATE_URL).
  static void RequestRate(platform::Engine& engine);
  // The social page is not opened by this game.
  static void RequestFacebook(platform::Engine&) {}
};

}  // namespace game
