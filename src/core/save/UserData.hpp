#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/ClothingState.hpp"
#include "core/save/SecureData.hpp"

namespace game {

// The player's progress: one record, written whole to USER_DATA.json at every change. The two
// clothing states live in files of their own (see SaveFiles).
struct UserData : SecureData {
  static constexpr const char* USER_DATA_KEY = "USER_DATA";
  static constexpr size_t kDiskSkinCount = 1000;

  UserData();

  int level = 1;
  int gameNumber = 1;
  int tournamentNumber = 1;
  int zone = 1;
  int bestScore = 0;
  int attempt = 0;
  int money = 0;
  bool sound = true;
  bool vibration = true;
  int colorIndex = 0;
  int currentLeaguePos = 0;
  int currentLeagueIndex = 0;
  int currentChampionshipIndex = 0;
  std::string playerTeamName = "MY TEAM";
  std::string opponentTeamName = "OPPONENT";
  int playerScore = 0;
  int opponentScore = 0;
  float sectionUnlockProgress = 0.0f;
  // Kept in their own files; empty until the clothes are loaded.
  std::shared_ptr<ClothingState> clothingState;
  std::shared_ptr<ClothingState> opponentClothingState;
  std::vector<bool> diskSkinUnlockState;  // kDiskSkinCount entries
  int currentDiskSkin = 0;
  int keysCount = 0;
  int environmentIndex = 0;
  int snowColorIndex = 0;
  int parkColorIndex = 0;
  int beachColorIndex = 0;
  int enterWorldCap = 0;
  int sueccessWorldCap = 0;
  int failWorldCap = 0;
  int sueccessCap = 0;
  int failCap = 0;
  int enterCap = 0;
  int sueccesslevel = 1;
  int faillevel = 1;
  int enterlevel = 1;

  // dataVersion first, then every scalar and array field in declaration order; the clothing states
  // are not part of this file.
  nlohmann::ordered_json ToJson() const;
  // The same as compact text, as USER_DATA.json holds it (ToJson().dump(), made directly).
  std::string ToText() const;

 private:
  static constexpr size_t kTextSize = 7 << 10;  // a record's text is about 6.6 kB
  template <class Writer>
  void WriteMembers(Writer& out) const;
};

}  // namespace game
