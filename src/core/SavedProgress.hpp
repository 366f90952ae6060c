#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveStore.hpp"
#include "core/UserData.hpp"

namespace platform {
class Logger;
}

namespace game {

// The player's saved progress: the save record (UserData) behind one property per saved value. Each
// setter stores its value and writes the whole record at once, so every rule that changes progress
// persists it immediately; a SaveBatch holds the writes back while a rule moves several counters,
// and the record then reaches the disk whole or not at all, once, as the batch ends. The clothing
// files are held back with it; a batch that saves both writes the record and the clothes as one
// change (a purchase: the money and the item). The store leaves alone every file whose text is
// what it holds already.
//
//   GameData& data = Single<GameData>();
//   {
//     auto batch = data.saved.Batch();
//     data.saved.SetPlayerScore(0);
//     data.saved.SetOpponentScore(0);
//   }  // one write here
class SavedProgress {
 public:
  static constexpr int USER_DATA_VERSION = 7;

  // Where the record is read and written; a memory store until one is given.
  void SetStore(std::shared_ptr<SaveStore> store) { store_ = std::move(store); }
  SaveStore& GetStore();
  bool HasStore() const { return store_ != nullptr; }
  // Where a failed write is reported.
  void SetLog(platform::Logger* log) { log_ = log; }

  // Reads the stored record (writing a fresh one when there is none) and mends values no rule can
  // play with.
  void Load();
  // Writes the record, or marks it for the end of the open batch.
  void Save();
  // Writes both teams' clothing states and their twelve items, or marks them for the end of the open
  // batch.
  void SaveClothes();

  class [[nodiscard]] SaveBatch {
   public:
    explicit SaveBatch(SavedProgress& saved) : saved_(saved) { ++saved_.batchDepth_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    SavedProgress& saved_;
  };
  SaveBatch Batch() { return SaveBatch(*this); }

  // The whole record, for what reads or writes it as one (cheats, tests).
  const UserData& Record() const { return userData; }
  UserData& Record() { return userData; }

  int Level() const { return userData.level; }
  void SetLevel(int v) { Put(&UserData::level, v); }
  int Zone() const { return userData.zone; }
  void SetZone(int v) { Put(&UserData::zone, v); }
  int BestScore() const { return userData.bestScore; }
  void SetBestScore(int v) { Put(&UserData::bestScore, v); }
  int Attempt() const { return userData.attempt; }
  void SetAttempt(int v) { Put(&UserData::attempt, v); }
  int ColorIndex() const { return userData.colorIndex; }
  void SetColorIndex(int v) { Put(&UserData::colorIndex, v); }
  bool Sound() const { return userData.sound; }
  void SetSound(bool v) { Put(&UserData::sound, v); }
  bool Vibration() const { return userData.vibration; }
  void SetVibration(bool v) { Put(&UserData::vibration, v); }
  int CurrentLeaguePos() const { return userData.currentLeaguePos; }
  void SetCurrentLeaguePos(int v) { Put(&UserData::currentLeaguePos, v); }
  int CurrentLeagueIndex() const { return userData.currentLeagueIndex; }
  void SetCurrentLeagueIndex(int v) { Put(&UserData::currentLeagueIndex, v); }
  int CurrentChampionshipIndex() const { return userData.currentChampionshipIndex; }
  void SetCurrentChampionshipIndex(int v) { Put(&UserData::currentChampionshipIndex, v); }
  const std::string& PlayerTeamName() const { return userData.playerTeamName; }
  void SetPlayerTeamName(std::string v) { Put(&UserData::playerTeamName, std::move(v)); }
  const std::string& OpponentTeamName() const { return userData.opponentTeamName; }
  void SetOpponentTeamName(std::string v) { Put(&UserData::opponentTeamName, std::move(v)); }
  int Money() const { return userData.money; }
  // Saved at once like every value; then the money listener hears the change.
  void SetMoney(int v);
  // Told of every change of the money once it is saved, with the amount before and after (GameData
  // writes them to the trace as "money" events).
  void OnMoneyChange(std::function<void(int before, int after)> listener) {
    moneyListener_ = std::move(listener);
  }
  int OpponentScore() const { return userData.opponentScore; }
  void SetOpponentScore(int v) { Put(&UserData::opponentScore, v); }
  int PlayerScore() const { return userData.playerScore; }
  void SetPlayerScore(int v) { Put(&UserData::playerScore, v); }
  int GameNumber() const { return userData.gameNumber; }
  void SetGameNumber(int v) { Put(&UserData::gameNumber, v); }
  int TournamentNumber() const { return userData.tournamentNumber; }
  void SetTournamentNumber(int v) { Put(&UserData::tournamentNumber, v); }
  float SectionUnlockProgress() const { return userData.sectionUnlockProgress; }
  void SetSectionUnlockProgress(float v);
  int EnvironmentIndex() const { return userData.environmentIndex; }
  void SetEnvironmentIndex(int v) { Put(&UserData::environmentIndex, v); }
  int SnowColorIndex() const { return userData.snowColorIndex; }
  void SetSnowColorIndex(int v) { Put(&UserData::snowColorIndex, v); }
  int BeachColorIndex() const { return userData.beachColorIndex; }
  void SetBeachColorIndex(int v) { Put(&UserData::beachColorIndex, v); }
  int ParkColorIndex() const { return userData.parkColorIndex; }
  void SetParkColorIndex(int v) { Put(&UserData::parkColorIndex, v); }
  ClothingState* UserClothingState() const { return userData.clothingState.get(); }
  void SetUserClothingState(std::shared_ptr<ClothingState> v) { Put(&UserData::clothingState, std::move(v)); }
  ClothingState* OpponentClothingState() const { return userData.opponentClothingState.get(); }
  void SetOpponentClothingState(std::shared_ptr<ClothingState> v) {
    Put(&UserData::opponentClothingState, std::move(v));
  }
  // Saved at once like the others, so a disc skin won or picked is never lost on exit.
  const std::vector<bool>& DiskSkinUnlockState() const { return userData.diskSkinUnlockState; }
  void SetDiskSkinUnlockState(std::vector<bool> v) { Put(&UserData::diskSkinUnlockState, std::move(v)); }
  int CurrentDiskSkin() const { return userData.currentDiskSkin; }
  void SetCurrentDiskSkin(int v) { Put(&UserData::currentDiskSkin, v); }
  // Statistics counters.
  int EnterWorldCap() const { return userData.enterWorldCap; }
  void SetEnterWorldCap(int v) { Put(&UserData::enterWorldCap, v); }
  int SueccessWorldCap() const { return userData.sueccessWorldCap; }
  void SetSueccessWorldCap(int v) { Put(&UserData::sueccessWorldCap, v); }
  int FailWorldCap() const { return userData.failWorldCap; }
  void SetFailWorldCap(int v) { Put(&UserData::failWorldCap, v); }
  int EnterCap() const { return userData.enterCap; }
  void SetEnterCap(int v) { Put(&UserData::enterCap, v); }
  int SueccessCap() const { return userData.sueccessCap; }
  void SetSueccessCap(int v) { Put(&UserData::sueccessCap, v); }
  int FailCap() const { return userData.failCap; }
  void SetFailCap(int v) { Put(&UserData::failCap, v); }
  int EnterLevel() const { return userData.enterlevel; }
  void SetEnterLevel(int v) { Put(&UserData::enterlevel, v); }
  int SueccessLevel() const { return userData.sueccesslevel; }
  void SetSueccessLevel(int v) { Put(&UserData::sueccesslevel, v); }
  int FailLevel() const { return userData.faillevel; }
  void SetFailLevel(int v) { Put(&UserData::faillevel, v); }

 private:
  template <class T>
  void Put(T UserData::*field, T value) {
    userData.*field = std::move(value);
    Save();
  }

  UserData userData;
  std::shared_ptr<SaveStore> store_;
  platform::Logger* log_ = nullptr;
  std::function<void(int, int)> moneyListener_;
  int batchDepth_ = 0;
  bool batchPending_ = false;
  bool clothesPending_ = false;
  // Writes what the closing batch marked.
  void Flush();
};

}  // namespace game
