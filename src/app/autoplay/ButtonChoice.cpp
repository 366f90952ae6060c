#include "app/autoplay/ButtonChoice.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {

bool Shown(const std::vector<std::string>& shown, std::string_view handler) {
  return std::find(shown.begin(), shown.end(), handler) != shown.end();
}

// An offer of a rewarded video and the button that declines it.
struct Offer {
  std::string_view watch, decline;
};

constexpr std::array<Offer, 4> kOffers = {{
    {"DefendButtonPressed", "DefendNoButtonPressed"},
    {"GetMoneyMultButtonPressed", "GetMoneyMultNoButtonPressed"},
    {"RewardSectionProgressButtonPressed", "Reward10NoButtonPressed"},
    {"GetKeysButtonPressed", "GetKeysNoButtonPressed"},
}};

// The ways on, in the order a player takes them when several are shown: in the chest room, its door,
// then a chest while there are keys, then the way out.
constexpr std::array<std::string_view, 9> kWaysOn = {
    "PlayButtonPressed",           "NextLevelButtonPressed",
    "RestartButtonPressed",        "TryTournament",
    "OpenChestRoomButtonPressed",  "UnlockChest",
    "CloseChestRoomButtonPressed", "CloseShopButtonPressed",
    "CloseDiscShopButtonPressed",
};

}  // namespace

bool ButtonChoice::Presses(std::string_view handler) {
  return std::any_of(kOffers.begin(), kOffers.end(),
                     [&](const Offer& o) { return handler == o.watch || handler == o.decline; }) ||
         std::find(kWaysOn.begin(), kWaysOn.end(), handler) != kWaysOn.end();
}

std::string ButtonChoice::Choose(const std::vector<std::string>& shown, platform::Random& random) {
  std::erase_if(willWatch_, [&](const auto& entry) { return !Shown(shown, entry.first); });
  for (const Offer& offer : kOffers) {
    bool watch = Shown(shown, offer.watch), decline = Shown(shown, offer.decline);
    if (watch) {
      auto [decision, fresh] = willWatch_.try_emplace(std::string(offer.watch), false);
      if (fresh) decision->second = random.Chance(watchChance_);
      if (decision->second) return std::string(offer.watch);
    }
    if (decline) return std::string(offer.decline);
  }
  for (std::string_view way : kWaysOn) {
    if (Shown(shown, way)) return std::string(way);
  }
  return {};  // for instance a declined offer whose "no thanks" is not shown yet
}

void ButtonChoice::VideoRefused() {
  for (auto& [offer, watch] : willWatch_) watch = false;
}

}  // namespace app
