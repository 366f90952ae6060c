/*
 * Validates a championship's lists and reads a championship from data. The codec first fills the
 * struct from an inline object or a named file, then tries to read the flag picture, so a picture
 * that cannot be read is reported as a FieldError while the data is being read.
 */
#include "progression/Championship.hpp"

#include <set>

#include "platform/data/AssetFile.hpp"
#include "platform/render/Picture.hpp"

namespace game {

void Championship::Validate() const {
  if (Leagues.empty()) throw platform::FieldError("Leagues: a championship has at least one league");
  if (OpponentTeamsNames.empty())
    throw platform::FieldError("OpponentTeamsNames: a championship names at least one opponent team");
  std::set<std::string> seen;
  for (size_t i = 0; i < OpponentTeamsNames.size(); ++i) {
    const std::string& name = OpponentTeamsNames[i];
    if (name.empty()) throw platform::FieldError("OpponentTeamsNames: [" + std::to_string(i) + "] is empty");
    // insert reports false for a name already in the set, so with A, B, A the error names [2], the
    // repeat.
    if (!seen.insert(name).second)
      throw platform::FieldError("OpponentTeamsNames: [" + std::to_string(i) + "] \"" + name +
                                 "\" is named twice");
  }
}

}  // namespace game

namespace platform {

namespace {

// A flag that names a picture file must be one the game can show.
void CheckFlagPicture(const game::Championship& championship, const Json& json, BindContext& ctx) {
  // Without a library there is no assets folder to read from, so the flag goes unchecked.
  if (!IsPictureName(championship.ChampionshipFlag) || !ctx.Library()) return;
  try {
    ReadPicture(ctx.Library()->AssetsDir(), championship.ChampionshipFlag);
  } catch (const DataError& e) {
    // A string means the championship was given as a file name, which then opens the message; an
    // inline one has no file to name.
    const std::string where = json.is_string() ? "in " + json.get<std::string>() + ": " : std::string();
    throw FieldError(where + "ChampionshipFlag: " + e.what());
  }
}

}  // namespace

void FieldCodec<game::Championship>::Read(game::Championship& v, const Json& j, BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
  CheckFlagPicture(v, j, ctx);
}

}  // namespace platform
