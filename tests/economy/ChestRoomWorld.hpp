#pragma once

// The shipped scene with its chest room, opened the way the end screen opens it, with the random
// source seeded just before the chest page hides its treasure.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/ChestRoomProcessor.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/ChestUI.hpp"
#include "field/GameInput.hpp"
#include "progression/ScreenWorld.hpp"

namespace chest_test {

constexpr const char* kRoom = "UI/ChestRoom";
constexpr const char* kPage = "UI/ChestRoom/Tab/Chests/";
constexpr int kChests = 9;

// A save standing at the final of the given league, with every disc skin owned except `free`.
inline std::function<void(game::UserData&)> AtFinal(int championship, int league, std::vector<int> free) {
  return [=](game::UserData& d) {
    screen_test::AtMatch(3, 4, 0, league)(d);
    d.currentChampionshipIndex = championship;
    std::fill(d.diskSkinUnlockState.begin(), d.diskSkinUnlockState.end(), true);
    for (int i : free) d.diskSkinUnlockState[static_cast<size_t>(i)] = false;
    d.currentDiskSkin = 0;
    d.money = 0;
  };
}

struct RoomOptions {
  std::function<void(game::UserData&)> save = AtFinal(0, 0, {3, 5, 8});
  screen_test::Ads ads = screen_test::Ads::Ready;
  bool answersFromScript = false;
  std::vector<platform::FieldOverrideSpec> overrides;
  std::shared_ptr<game::MemorySaveStore> store;  // a relaunch passes the store of an earlier world
};

inline screen_test::ScreenOptions Screen(const RoomOptions& room) {
  screen_test::ScreenOptions options;
  options.save = room.save;
  options.ads = room.ads;
  options.answersFromScript = room.answersFromScript;
  options.overrides = room.overrides;
  options.store = room.store;
  return options;
}

class ChestWorld : public screen_test::ScreenWorld {
 public:
  explicit ChestWorld(const RoomOptions& options = {}) : ScreenWorld(Screen(options)) {}

  game::ChestRoomUI& Room() { return *Find(kRoom)->GetComponent<game::ChestRoomUI>(); }
  game::ChestRoomProcessor& Processor() {
    return *Find(std::string(kPage).substr(0, std::string(kPage).size() - 1))
                ->GetComponent<game::ChestRoomProcessor>();
  }
  game::ChestUI& Chest(int i) { return *Processor().chests[static_cast<size_t>(i)]; }
  game::GameInput& Input() { return *engine.GetScene().Instance<game::GameInput>(); }

  // The room as the end screen opens it, then its chests with three keys.
  void OpenChests(std::uint64_t seed) {
    Data().SetKeysCount(3);
    Room().Activate(true);
    engine.GetRandom().Seed(seed);
    Input().OpenChestRoomButtonPressed();
  }
  // The chests that are not the best one, in order.
  std::vector<int> Ordinary() {
    std::vector<int> out;
    for (int i = 0; i < kChests; ++i)
      if (!Chest(i).isBest) out.push_back(i);
    return out;
  }
  int Best() {
    for (int i = 0; i < kChests; ++i)
      if (Chest(i).isBest) return i;
    return -1;
  }
  bool PageShows(const std::string& element) { return Shown(kPage + element); }
};

}  // namespace chest_test
