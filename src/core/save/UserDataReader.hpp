#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/UserData.hpp"
#include "core/save/UserDataLimits.hpp"

namespace game {

// The versioned loader of USER_DATA.json. A record is read field by field according to the version
// it was written with, so older saves keep loading as fields are added; fields of a newer version
// than the stored one keep the record's defaults. Nothing is written here: the caller applies the
// result in memory and saves once.
class UserDataReader {
 public:
  static constexpr int kCurrentVersion = 7;
  static constexpr int kClothesSince = 3;  // older records have no clothing files

  explicit UserDataReader(UserDataLimits limits = {}) : limits_(limits) {}

  const UserDataLimits& Limits() const { return limits_; }

  // Applies the stored fields to `record` and returns the version they were read as. A stored value
  // that is missing, of the wrong type or out of range keeps the record's value and is described in
  // `problems`; so is a version that is missing, invalid or newer than this game's (the fields are
  // then read as the current version, each one checked).
  int Apply(const nlohmann::json& stored, UserData& record, std::vector<std::string>& problems) const;

 private:
  int StoredVersion(const nlohmann::json& stored, std::vector<std::string>& problems) const;

  UserDataLimits limits_;
};

}  // namespace game
