#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/scene/ComponentType.hpp"
#include "progression/League.hpp"

namespace game {

// A championship: its leagues in order and the opponent teams met in it, in order. A world cup
// dresses the opponents in every clothing section and is reported with the world-cup statistics.
struct Championship {
  static constexpr const char* kAssetName = "Championship";
  static void Describe(platform::FieldBuilder<Championship>& f) {
    f.Field("IsWorldCap", &Championship::IsWorldCap)
        .Field("ID", &Championship::ID)
        .Field("ChampionshipName", &Championship::ChampionshipName)
        .Field("ChampionshipFlag", &Championship::ChampionshipFlag)
        .Field("ChampionshipNameColor", &Championship::ChampionshipNameColor)
        .Field("Leagues", &Championship::Leagues)
        .Field("OpponentTeamsNames", &Championship::OpponentTeamsNames);
  }

  // The index of the last league.
  int FinalLeague() const { return static_cast<int>(Leagues.size()) - 1; }
  // Throws platform::FieldError when there is no league, no opponent team, or a team name that is
  // empty or repeated (the name rotation could never reach a repeat).
  void Validate() const;

  bool IsWorldCap = false;
  int ID = 0;
  std::string ChampionshipName = "USA";
  // The flag: a picture file of the data folder ("flags/usa.png", checked when read) or a built-in
  // sprite; none by default.
  std::string ChampionshipFlag;
  platform::Color ChampionshipNameColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<League> Leagues;
  std::vector<std::string> OpponentTeamsNames{
      "小朋友", "电风扇", "晴天", "叉烧包", "奶黄包", "烧麦", "虾饺", "达人", "超人", "森林", "大海",
      "无知",   "富贵",   "玩具", "社区",   "街角",   "小明", "天人", "台风", "海王", "舔狗", "肠粉"};

  std::string file;  // the data file it was read from; empty when written inline
};

}  // namespace game

namespace platform {
// A championship is written inline or as the name of its file.
template <>
struct FieldCodec<game::Championship> {
  static void Read(game::Championship& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
