/*
 * Checks that a league's per-match lists fit together and reads a league from a file or inline
 * data.
 */
#include "progression/League.hpp"

#include "platform/data/AssetFile.hpp"

namespace game {

void League::Validate() const {
  // GameNamePreview is the yardstick because MatchCount and FinalLeaguePos are computed from it.
  // With four names there and three prizes, the error says that MoneyForAGame has 3 entries and
  // GameNamePreview has 4.
  const size_t matches = GameNamePreview.size();
  if (matches == 0) throw platform::FieldError("GameNamePreview: a league has at least one match");
  auto sameLength = [&](const char* name, size_t size) {
    if (size != matches)
      throw platform::FieldError(std::string(name) + ": has " + std::to_string(size) +
                                 " entries, GameNamePreview has " + std::to_string(matches) +
                                 " (one per match)");
  };
  sameLength("GameNamePB", GameNamePB.size());
  sameLength("GameNameColorPB", GameNameColorPB.size());
  sameLength("GameNameColorPreview", GameNameColorPreview.size());
  sameLength("MoneyForAGame", MoneyForAGame.size());
  for (size_t i = 0; i < MoneyForAGame.size(); ++i) {
    // A prize of 0 is accepted.
    if (MoneyForAGame[i] < 0)
      throw platform::FieldError("MoneyForAGame: [" + std::to_string(i) + "] is negative");
  }
}

}  // namespace game

namespace platform {
void FieldCodec<game::League>::Read(game::League& v, const Json& j, BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
}  // namespace platform
