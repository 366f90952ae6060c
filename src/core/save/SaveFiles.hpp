#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/save/ClothingSlot.hpp"
#include "core/save/SaveCommit.hpp"
#include "core/save/SettingsUtils.hpp"
#include "core/save/UserData.hpp"
#include "core/save/UserDataReader.hpp"

namespace game {

// Save keys of the two clothing states and their items, in slot order (Body, Shorts, TShirt, Boots,
// Cap, Gloves).
struct ClothingKeys {
  std::string userClothes = "UserClothes";
  std::array<std::string, 6> user = {"uBody", "uShorts", "uTShirt", "uBoots", "uCap", "uGloves"};
  std::string opponentClothes = "OpponentClothes";
  std::array<std::string, 6> opponent = {"oBody", "oShorts", "oTShirt", "oBoots", "oCap", "oGloves"};

  const std::string& User(ClothingSlot slot) const { return user[static_cast<size_t>(slot)]; }
  const std::string& Opponent(ClothingSlot slot) const { return opponent[static_cast<size_t>(slot)]; }
};

// What a load found.
struct SaveLoadReport {
  bool firstStart = false;            // there was no save record
  int storedVersion = 0;              // the version the record was read as (the current one on a first start)
  std::vector<std::string> problems;  // what could not be trusted and was replaced by defaults
  bool written = false;               // the loaded record is on disk at the current version
};

// The save files of the player's progress: USER_DATA.json, the twelve clothing item files and the two
// clothing state files. A load applies everything in memory and then writes the record once, so a
// crash during a load leaves the old files as they were; a file that cannot be trusted is kept beside
// the others (".bad") and logged, and what can be trusted in it is still loaded.
class SaveFiles {
 public:
  static constexpr int USER_DATA_VERSION = UserDataReader::kCurrentVersion;

  explicit SaveFiles(SettingsUtils& files, ClothingKeys keys = {}, UserDataLimits limits = {});

  // Writes USER_DATA.json at the current version, every value within the limits the loader accepts.
  bool SaveUserData(const UserData& record);
  // Reads the stored record into `record` (which holds the defaults), makes sure both clothing states
  // exist, and writes the result once. A first start writes the defaults and the clothing files.
  SaveLoadReport LoadUserData(UserData& record);
  // Writes both clothing states and their twelve items. When none were ever saved, missing states
  // are first made: a new player state and a new opponent state.
  bool SaveUserClothes(UserData& record);
  // Writes the two states and their items as given; a state the record lacks is written fresh.
  bool WriteClothes(const UserData& record);
  // Writes USER_DATA.json and both clothing states with their items as one change (SaveCommit): a
  // stop part-way leaves the old files, and the next load finishes the new ones. Only the files whose
  // text changed are written.
  bool WriteTogether(const UserData& record);
  // Reads the twelve items into two fresh states; when none is stored, makes and writes the defaults.
  // An item file that is missing or damaged gives that slot's fresh item and leaves the others as
  // stored, and the set is written again. Returns whether any file was written.
  bool LoadUserClothes(UserData& record, std::vector<std::string>& problems);

  const ClothingKeys& Keys() const { return keys_; }
  SettingsUtils& Files() { return files_; }

 private:
  // Reads USER_DATA.json into `record`, keeping an untrusted file aside.
  void ApplyStoredRecord(UserData& record, SaveLoadReport& report);
  ClothingState ReadState(bool opponent, bool missingIsDamage, std::vector<std::string>& problems,
                          bool& rewrite);
  bool ReadItem(const std::string& key, ClothingItem& item, bool missingIsDamage,
                std::vector<std::string>& problems);
  bool AnyItemStored() const;
  // USER_DATA.json's text for `record`, at the current version and within the limits.
  std::string RecordText(const UserData& record) const;
  // The clothing files of `record` in the order they are written: each state and its items, the
  // player's body item last.
  std::vector<SaveCommit::File> ClothingFiles(const UserData& record) const;

  SettingsUtils& files_;
  ClothingKeys keys_;
  UserDataReader reader_;
  SaveCommit commit_;
};

}  // namespace game
