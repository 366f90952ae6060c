#include "core/save/UserDataReader.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

namespace {

// Earlier builds saved an opponent score of −1 after a revive on a plain level, where the next level
// start sets it to 0 anyway: such a record loads as 0 and is not damaged.
bool IsLegacyOpponentScore(const nlohmann::json& stored) {
  const auto found = stored.find("opponentScore");
  return found != stored.end() && found->is_number_integer() && *found == -1;
}

}  // namespace

int UserDataReader::StoredVersion(const nlohmann::json& stored, std::vector<std::string>& problems) const {
  const auto found = stored.find("dataVersion");
  if (found == stored.end() || !found->is_number_integer() || found->get<long long>() < 0) {
    problems.push_back("dataVersion is missing or invalid; every field is read and checked");
    return kCurrentVersion;
  }
  if (found->get<long long>() > kCurrentVersion) {
    problems.push_back("dataVersion " + found->dump() + " is newer than this game's " +
                       std::to_string(kCurrentVersion) + "; the fields it knows are read");
    return kCurrentVersion;
  }
  return found->get<int>();
}

int UserDataReader::Apply(const nlohmann::json& stored, UserData& r,
                          std::vector<std::string>& problems) const {
  const int version = StoredVersion(stored, problems);
  stored::Reader in(stored, problems);
  for (const IntField& field : limits_.IntFields()) {
    if (version < field.since) continue;
    if (field.member == &UserData::opponentScore && IsLegacyOpponentScore(stored)) {
      r.opponentScore = 0;
      continue;
    }
    in.Int(field.name, r.*field.member, field.min, field.max);
  }
  in.Bool("sound", r.sound);
  in.Bool("vibration", r.vibration);
  if (version >= 2) {
    in.String("playerTeamName", r.playerTeamName);
    in.String("opponentTeamName", r.opponentTeamName);
  }
  if (version >= kClothesSince) in.Float("sectionUnlockProgress", r.sectionUnlockProgress, 0.0f, 1.0f);
  if (version >= 5) in.Bools("diskSkinUnlockState", r.diskSkinUnlockState, UserData::kDiskSkinCount);
  // The first disc skin is always available, whatever the record says or lacks.
  r.diskSkinUnlockState.resize(UserData::kDiskSkinCount, false);
  r.diskSkinUnlockState[0] = true;
  return version;
}

}  // namespace game
