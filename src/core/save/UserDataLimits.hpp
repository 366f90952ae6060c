#pragma once

#include <string_view>
#include <vector>

#include "core/save/UserData.hpp"

namespace game {

// One whole-number field of USER_DATA.json: where it lives in the record, the range the game relies
// on, and the version since which it is stored.
struct IntField {
  std::string_view name;
  int UserData::*member;
  int min, max;
  int since;
};

// Bounds that the rest of the game relies on. Reading and writing share them: a stored value outside
// them is refused, and a value outside them is written at the nearest bound, so that every record
// the game writes is read back whole.
struct UserDataLimits {
  int maxLeaguePos = 63;           // the last league position (the number of matches in a league − 1)
  int maxCounter = 1'000'000'000;  // money, attempts, match numbers, statistics counters
  int maxIndex = 1'000'000;        // levels, championship and league indexes, environment and palettes

  // Every whole-number field that is read back, in the order they are read.
  std::vector<IntField> IntFields() const;
  // Whether every whole-number field of a record and its shop progress lie in the ranges the reader
  // accepts.
  bool Within(const UserData& record) const;
  // Moves every whole-number field of a record about to be written, and its shop progress, into
  // those ranges.
  void Bound(UserData& record) const;
};

}  // namespace game
