/*
 * Turns a progress record into its stored form, either an ordered JSON document or compact text.
 * Both conversions hand their writer to the same template, so a field added to that one list
 * appears in both forms at the same place. The constructor only sizes the skin list, as the other
 * defaults stand with their fields.
 */
#include "core/save/UserData.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

// The list has its full 1000 entries from the start, all false; the reader is what turns entry 0
// on.
UserData::UserData() : diskSkinUnlockState(kDiskSkinCount, false) {}

// dataVersion first, then the fields in declaration order.
template <class Writer>
void UserData::WriteMembers(Writer& out) const {
  // Each name must match the one the reader asks for, odd spellings such as "sueccessCap"
  // included; otherwise the stored value counts as missing and the default stays.
  out.Member("dataVersion", dataVersion);
  out.Member("level", level);
  out.Member("gameNumber", gameNumber);
  out.Member("tournamentNumber", tournamentNumber);
  out.Member("zone", zone);
  out.Member("bestScore", bestScore);
  out.Member("attempt", attempt);
  out.Member("money", money);
  out.Member("sound", sound);
  out.Member("vibration", vibration);
  out.Member("colorIndex", colorIndex);
  out.Member("currentLeaguePos", currentLeaguePos);
  out.Member("currentLeagueIndex", currentLeagueIndex);
  out.Member("currentChampionshipIndex", currentChampionshipIndex);
  out.Member("playerTeamName", playerTeamName);
  out.Member("opponentTeamName", opponentTeamName);
  out.Member("playerScore", playerScore);
  out.Member("opponentScore", opponentScore);
  out.Member("sectionUnlockProgress", sectionUnlockProgress);
  out.Member("diskSkinUnlockState", diskSkinUnlockState);
  out.Member("currentDiskSkin", currentDiskSkin);
  out.Member("keysCount", keysCount);
  out.Member("environmentIndex", environmentIndex);
  out.Member("snowColorIndex", snowColorIndex);
  out.Member("parkColorIndex", parkColorIndex);
  out.Member("beachColorIndex", beachColorIndex);
  out.Member("enterWorldCap", enterWorldCap);
  out.Member("sueccessWorldCap", sueccessWorldCap);
  out.Member("failWorldCap", failWorldCap);
  out.Member("sueccessCap", sueccessCap);
  out.Member("failCap", failCap);
  out.Member("enterCap", enterCap);
  out.Member("sueccesslevel", sueccesslevel);
  out.Member("faillevel", faillevel);
  out.Member("enterlevel", enterlevel);
}

nlohmann::ordered_json UserData::ToJson() const {
  return stored::Document([&](auto& out) { WriteMembers(out); });
}

std::string UserData::ToText() const {
  return stored::Text([&](auto& out) { WriteMembers(out); }, kTextSize);
}

}  // namespace game
