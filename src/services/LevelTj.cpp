/*
 * Reports levels, championships and world cups at three stages: enter, finish and fail. Each
 * public method fixes a stage and passes it to the function of its family, which works out a
 * numeric key and a label from the save record. The key is then claimed against the saved counter
 * of that family and stage, and only a successful claim leads to a send. The tournament methods
 * first look at the current championship to choose between the two cup families.
 */
#include "services/LevelTj.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/ChampionshipManager.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

namespace {

// The values index the columns of kCounters as well as kLines and kValues below, so a change of
// order here must be repeated in all three.
enum class Stage { Enter, Finish, Fail };

// How far each kind of statistic has been sent, kept in the save record.
struct Counter {
  // The accessors are kept as member pointers so that one Claim can serve every combination of
  // family and stage.
  int (SavedProgress::*get)() const;
  void (SavedProgress::*set)(int);
};

enum class Family { Level, Cup, WorldCup };

// Rows follow Family and columns follow Stage. Each pair has a counter of its own, so having
// reported the entry to a level does not hold back its finish or its failure.
constexpr Counter kCounters[3][3] = {
    {{&SavedProgress::EnterLevel, &SavedProgress::SetEnterLevel},
     {&SavedProgress::SueccessLevel, &SavedProgress::SetSueccessLevel},
     {&SavedProgress::FailLevel, &SavedProgress::SetFailLevel}},
    {{&SavedProgress::EnterCap, &SavedProgress::SetEnterCap},
     {&SavedProgress::SueccessCap, &SavedProgress::SetSueccessCap},
     {&SavedProgress::FailCap, &SavedProgress::SetFailCap}},
    {{&SavedProgress::EnterWorldCap, &SavedProgress::SetEnterWorldCap},
     {&SavedProgress::SueccessWorldCap, &SavedProgress::SetSueccessWorldCap},
     {&SavedProgress::FailWorldCap, &SavedProgress::SetFailWorldCap}},
};

const Counter& CounterOf(Family family, Stage stage) {
  return kCounters[static_cast<size_t>(family)][static_cast<size_t>(stage)];
}

int Sent(const SavedProgress& saved, const Counter& counter) {
  return (saved.*counter.get)();
}

void SetSent(SavedProgress& saved, const Counter& counter, int value) {
  (saved.*counter.set)(value);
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

// Moves the family's counter past `key` unless it is there already; true when `key` is to be sent.
// The counter is saved before anything is sent: a run killed in between has sent nothing twice.
bool Claim(SavedProgress& saved, Family family, Stage stage, int key) {
  const Counter& counter = CounterOf(family, stage);
  // The counter holds the lowest key that may still be sent. With a counter of 5, key 5 is sent
  // and the counter becomes 6, so a second 5 is refused. Key 9 would move it to 10, after which 6
  // to 8 are refused too, even though they were never sent.
  if (key < Sent(saved, counter)) return false;
  SetSent(saved, counter, key + 1);
  return true;
}

void LevelStat(GameData& data, Stage stage) {
  const int level = data.saved.Level();
  if (!Claim(data.saved, Family::Level, stage, level)) return;
  // Level 12 is sent as "0_12". A repeated failure of the same level stops at the claim above, so
  // only the first one gets here.
  Send(PublisherFramework::Get(data.GetEngine()), stage, "0_" + std::to_string(level));
}

const Championship* Current(GameData& data) {
  return data.Single<ChampionshipManager>().CurrentChampionship();
}

void CapStat(GameData& data, Stage stage) {
  if (data.saved.CurrentChampionshipIndex() > LevelTj::kLastReportedChampionship) return;
  const Championship* championship = Current(data);
  // Without a current championship the id is 0, which makes the key negative for positions 0 to 3;
  // a counter at zero or above then refuses it.
  const int id = championship ? championship->ID : 0;
  const int position = data.saved.CurrentLeaguePos();
  // Each championship takes four consecutive keys, starting at 0 for id 1. Id 2 at position 1
  // gives 1 + 8 - 4 = 5 and the label "2_2". Keys of neighbouring championships stay apart only
  // while the position is below 4.
  const int key = position + 4 * id - 4;
  const std::string label = std::to_string(id) + "_" + std::to_string(position + 1);
  platform::Logger& log = data.GetEngine().Log();
  if (!Claim(data.saved, Family::Cup, stage, key)) {
    if (stage == Stage::Enter) log.Info("CapEnterStat 去重");
    return;
  }
  static constexpr const char* kLines[] = {"进入比赛 :", "完成比赛 :", "比赛失败 :"};
  Send(PublisherFramework::Get(data.GetEngine()), stage, label);
  log.Diagnostic(platform::LogLevel::Error, kLines[static_cast<int>(stage)] + label);
}

void WorldCapStat(GameData& data, Stage stage) {
  if (data.saved.CurrentChampionshipIndex() > LevelTj::kLastReportedChampionship) return;
  // Three consecutive championship indexes share one cup number. Index 7 at position 2 gives cup
  // 2, key 2 + 8 = 10 and the label "3_3"; the last reported index, 17, falls in cup 5.
  const int cup = data.saved.CurrentChampionshipIndex() / 3;
  const int position = data.saved.CurrentLeaguePos();
  const int key = position + 4 * cup;
  if (!Claim(data.saved, Family::WorldCup, stage, key)) return;
  static constexpr const char* kValues[] = {"0", "1", "-1"};
  const std::string label = std::to_string(cup + 1) + "_" + std::to_string(position + 1);
  PublisherFramework::Get(data.GetEngine())
      .TJCustomEvent("Worldcup", {{label, kValues[static_cast<int>(stage)]}});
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

bool LevelTj::IsWorldCupNow(GameData& data) {
  const Championship* championship = Current(data);
  return championship && championship->IsWorldCap;
}

namespace {

void TournamentStat(GameData& data, Stage stage) {
  // With no current championship the test is false, so the call goes to CapStat.
  if (LevelTj::IsWorldCupNow(data)) {
    WorldCapStat(data, stage);
  } else {
    CapStat(data, stage);
  }
}

}  // namespace

void LevelTj::TournamentEnterStat(GameData& data) {
  TournamentStat(data, Stage::Enter);
}
void LevelTj::TournamentFinishStat(GameData& data) {
  TournamentStat(data, Stage::Finish);
}
void LevelTj::TournamentFailStat(GameData& data) {
  TournamentStat(data, Stage::Fail);
}

}  // namespace game
