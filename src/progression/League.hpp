#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// One league of a championship: its name, the stage name of each match (by league position) on the
// progress bar and in the match announcement, and the money each match pays when won. Every list has
// one entry per match of the league; the last position is the league's final.
struct League {
  static constexpr const char* kAssetName = "League";
  static void Describe(platform::FieldBuilder<League>& f) {
    f.Field("LeagueName", &League::LeagueName)
        .Field("LeagueNameColor", &League::LeagueNameColor)
        .Field("GameNamePB", &League::GameNamePB)
        .Field("GameNameColorPB", &League::GameNameColorPB)
        .Field("GameNamePreview", &League::GameNamePreview)
        .Field("GameNameColorPreview", &League::GameNameColorPreview)
        .Field("MoneyForAGame", &League::MoneyForAGame);
  }

  // The league position of the final.
  int FinalLeaguePos() const { return static_cast<int>(GameNamePreview.size()) - 1; }
  // The number of matches the league's lists describe.
  int MatchCount() const { return static_cast<int>(GameNamePreview.size()); }
  // The money for winning the match at `position`; nullopt outside the list.
  std::optional<int> MoneyAt(int position) const {
    if (position < 0 || position >= static_cast<int>(MoneyForAGame.size())) return std::nullopt;
    return MoneyForAGame[static_cast<size_t>(position)];
  }
  // Throws platform::FieldError when the per-match lists are empty or differ in length, or a prize is
  // negative.
  void Validate() const;

  static constexpr platform::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

  std::string LeagueName = "AMATEUR LEAGUE";
  platform::Color LeagueNameColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<std::string> GameNamePB{"十六晋八", "八晋四", "半决赛", "总决赛"};
  std::vector<platform::Color> GameNameColorPB{kYellow, kYellow, kYellow, kRed};
  std::vector<std::string> GameNamePreview{"1/8", "QUARTERFINAL", "SEMIFINAL", "FINAL"};
  std::vector<platform::Color> GameNameColorPreview{kYellow, kYellow, kYellow, kRed};
  std::vector<int> MoneyForAGame{25, 50, 75, 100};

  std::string file;  // the data file it was read from; empty when written inline
};

}  // namespace game

namespace platform {
// A league is written inline or as the name of its file.
template <>
struct FieldCodec<game::League> {
  static void Read(game::League& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
