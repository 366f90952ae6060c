#include "services/LevelTj.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/ChampionshipManager.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

namespace {

enum class Stage { Enter, Finish, Fail };

using Getter = int (GameData::*)() const;
using Setter = void (GameData::*)(int);

struct Counter {
  Getter get;
  Setter set;
};

Counter LevelCounter(Stage stage) {
  switch (stage) {
    case Stage::Enter:
      return {&GameData::EnterLevel, &GameData::SetEnterLevel};
    case Stage::Finish:
      return {&GameData::SueccessLevel, &GameData::SetSueccessLevel};
    default:
      return {&GameData::FailLevel, &GameData::SetFailLevel};
  }
}

Counter CapCounter(Stage stage) {
  switch (stage) {
    case Stage::Enter:
      return {&GameData::EnterCap, &GameData::SetEnterCap};
    case Stage::Finish:
      return {&GameData::SueccessCap, &GameData::SetSueccessCap};
    default:
      return {&GameData::FailCap, &GameData::SetFailCap};
  }
}

Counter WorldCapCounter(Stage stage) {
  switch (stage) {
    case Stage::Enter:
      return {&GameData::EnterWorldCap, &GameData::SetEnterWorldCap};
    case Stage::Finish:
      return {&GameData::SueccessWorldCap, &GameData::SetSueccessWorldCap};
    default:
      return {&GameData::FailWorldCap, &GameData::SetFailWorldCap};
  }
}

void Send(PublisherFramework& framework, Stage stage, const std::string& label) {
  switch (stage) {
    case Stage::Enter:
      framework.StartLevel(label);
      break;
    case Stage::Finish:
      framework.FinishLevel(label, "");
      break;
    case Stage::Fail:
      framework.FailLevel(label, "");
      break;
  }
}

void LevelStat(GameData& data, Stage stage) {
  Counter counter = LevelCounter(stage);
  if (data.Level() < (data.*counter.get)()) return;
  Send(PublisherFramework::Get(data.GetEngine()), stage, "0_" + std::to_string(data.Level()));
  (data.*counter.set)((data.*counter.get)() + 1);
}

const Championship* Current(GameData& data) {
  ChampionshipManager* manager = data.GetChampionshipManager();
  return manager ? manager->CurrentChampionship() : nullptr;
}

void CapStat(GameData& data, Stage stage) {
  if (data.CurrentChampionshipIndex() > LevelTj::kLastReportedChampionship) return;
  const Championship* championship = Current(data);
  const int id = championship ? championship->ID : 0;
  const int position = data.CurrentLeaguePos();
  const int key = position + 4 * id - 4;
  const std::string label = std::to_string(id) + "_" + std::to_string(position + 1);
  Counter counter = CapCounter(stage);
  platform::Logger& log = data.GetEngine().Log();
  if (key < (data.*counter.get)()) {
    if (stage == Stage::Enter) log.Info("CapEnterStat 去重");
    return;
  }
  static constexpr const char* kLines[] = {"进入比赛 :", "完成比赛 :", "比赛失败 :"};
  Send(PublisherFramework::Get(data.GetEngine()), stage, label);
  log.Diagnostic(platform::LogLevel::Error, kLines[static_cast<int>(stage)] + label);
  (data.*counter.set)(key + 1);
}

void WorldCapStat(GameData& data, Stage stage) {
  if (data.CurrentChampionshipIndex() > LevelTj::kLastReportedChampionship) return;
  const int cup = data.CurrentChampionshipIndex() / 3;
  const int position = data.CurrentLeaguePos();
  const int key = position + 4 * cup;
  Counter counter = WorldCapCounter(stage);
  if (key < (data.*counter.get)()) return;
  static constexpr const char* kValues[] = {"0", "1", "-1"};
  const std::string label = std::to_string(cup + 1) + "_" + std::to_string(position + 1);
  PublisherFramework::Get(data.GetEngine())
      .TJCustomEvent("Worldcup", {{label, kValues[static_cast<int>(stage)]}});
  (data.*counter.set)(key + 1);
}

}  // namespace

void LevelTj::LevelEnterStat(GameData& data) {
  LevelStat(data, Stage::Enter);
}
void LevelTj::LevelSueccessStat(GameData& data) {
  LevelStat(data, Stage::Finish);
}
void LevelTj::LevelFailStat(GameData& data) {
  LevelStat(data, Stage::Fail);
}
void LevelTj::CapEnterStat(GameData& data) {
  CapStat(data, Stage::Enter);
}
void LevelTj::CapFinishStat(GameData& data) {
  CapStat(data, Stage::Finish);
}
void LevelTj::CapFailStat(GameData& data) {
  CapStat(data, Stage::Fail);
}
void LevelTj::WorldCapEnterStat(GameData& data) {
  WorldCapStat(data, Stage::Enter);
}
void LevelTj::WorldCapFinishStat(GameData& data) {
  WorldCapStat(data, Stage::Finish);
}
void LevelTj::WorldCapFailStat(GameData& data) {
  WorldCapStat(data, Stage::Fail);
}

}  // namespace game
