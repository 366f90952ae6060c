#pragma once

#include <vector>

#include "platform/random/Random.hpp"

namespace platform {
class Button;
class Engine;
}  // namespace platform

namespace app {

// The bot's visits to the shops, as a player pays them now and then between matches: when the menu
// offers the shops it sometimes goes in (decided once while the menu stays up); in the clothing shop
// it buys a random item while its money reaches the price (one or two a visit), waits out the
// highlight, sometimes wears another item it owns, and leaves; in the disc shop it sometimes picks
// another skin it owns and leaves. A visit presses a bounded number of buttons, so a run always goes
// on.
class ShopVisit {
 public:
  struct Step {
    enum class Kind { None, Press, Wait } kind = Kind::None;
    platform::Button* button = nullptr;
  };

  // Chance of visiting when the menu comes up, and of going to the disc shop rather than the clothes.
  static constexpr float kVisitChance = 0.35f;
  static constexpr float kDiscShopChance = 0.25f;
  static constexpr float kWearChance = 0.5f;

  // What to do now: press a button, wait (a highlight is running), or nothing of the shop's (None:
  // the other buttons are the bot's to choose from).
  Step Next(platform::Engine& engine, const std::vector<platform::Button*>& shown, platform::Random& random);

 private:
  Step InClothingShop(platform::Engine& engine, const std::vector<platform::Button*>& shown,
                      platform::Random& random);
  Step InDiscShop(const std::vector<platform::Button*>& shown, platform::Random& random);
  Step AtMenu(const std::vector<platform::Button*>& shown, platform::Random& random);
  Step WearOwned(const std::vector<platform::Button*>& shown, platform::Random& random);
  Step Leave(const std::vector<platform::Button*>& shown, const char* closeHandler);

  bool menuSeen_ = false;  // the menu is up and this appearance has been decided
  bool inside_ = false;    // a visit is going
  int buysLeft_ = 0;
  bool wear_ = false;
};

}  // namespace app
