/*
 * Keeps one table of the whole-number fields with their ranges and versions, and tests or clamps a
 * record against it. The table is rebuilt from the current maxima on each call, and checking,
 * clamping and loading all walk it, so a changed range takes effect in all three. The shop
 * progress, a float, is handled beside the table by a helper of its own.
 */
#include "core/save/UserDataLimits.hpp"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<IntField> UserDataLimits::IntFields() const {
  using U = UserData;
  const int counter = maxCounter, index = maxIndex;
  // The skin number indexes a list of 1000 entries, so its highest value is 999.
  const int lastSkin = static_cast<int>(U::kDiskSkinCount) - 1;
  // The last column is the first version that stores the field: a version 4 record skips
  // currentDiskSkin (5) and keeps its default.
  return {
      {"level", &U::level, 1, index, 0},
      {"zone", &U::zone, 0, index, 0},
      {"bestScore", &U::bestScore, 0, counter, 0},
      {"attempt", &U::attempt, 0, counter, 0},
      {"enterCap", &U::enterCap, 0, counter, 0},
      {"sueccessCap", &U::sueccessCap, 0, counter, 0},
      {"failCap", &U::failCap, 0, counter, 0},
      {"enterlevel", &U::enterlevel, 0, counter, 0},
      {"sueccesslevel", &U::sueccesslevel, 0, counter, 0},
      {"faillevel", &U::faillevel, 0, counter, 0},
      {"enterWorldCap", &U::enterWorldCap, 0, counter, 0},
      {"sueccessWorldCap", &U::sueccessWorldCap, 0, counter, 0},
      {"failWorldCap", &U::failWorldCap, 0, counter, 0},
      {"colorIndex", &U::colorIndex, 0, index, 2},
      {"currentChampionshipIndex", &U::currentChampionshipIndex, 0, index, 2},
      {"currentLeagueIndex", &U::currentLeagueIndex, 0, index, 2},
      {"currentLeaguePos", &U::currentLeaguePos, 0, maxLeaguePos, 2},
      {"money", &U::money, 0, counter, 2},
      {"playerScore", &U::playerScore, 0, index, 2},
      {"opponentScore", &U::opponentScore, 0, index, 2},
      {"gameNumber", &U::gameNumber, 0, counter, 2},
      {"tournamentNumber", &U::tournamentNumber, 0, counter, 2},
      {"currentDiskSkin", &U::currentDiskSkin, 0, lastSkin, 5},
      {"environmentIndex", &U::environmentIndex, 0, index, 6},
      {"snowColorIndex", &U::snowColorIndex, 0, index, 7},
      {"parkColorIndex", &U::parkColorIndex, 0, index, 7},
      {"beachColorIndex", &U::beachColorIndex, 0, index, 7},
  };
}

namespace {

// NaN would pass through clamp unchanged, so every non-finite value, infinity included, becomes 0
// first.
float BoundProgress(float value) {
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

bool UserDataLimits::Within(const UserData& record) const {
  for (const IntField& field : IntFields()) {
    const int value = record.*field.member;
    if (value < field.min || value > field.max) return false;
  }
  // A NaN fails here too, since it equals nothing, not even the 0 it is bounded to.
  return BoundProgress(record.sectionUnlockProgress) == record.sectionUnlockProgress;
}

void UserDataLimits::Bound(UserData& record) const {
  for (const IntField& field : IntFields())
    record.*field.member = std::clamp(record.*field.member, field.min, field.max);
  record.sectionUnlockProgress = BoundProgress(record.sectionUnlockProgress);
}

}  // namespace game
