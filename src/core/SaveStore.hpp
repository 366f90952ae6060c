#pragma once

#include <optional>

#include "core/UserData.hpp"

namespace game {

// Where the save record lives. GameData reads it once when it is enabled and writes the whole record
// after every change of progress (once for a batch of them). The program provides one as an engine
// service (engine.Provide<SaveStore>(...)); without one, GameData keeps the record in memory.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // The stored record, or nullopt when nothing has been stored yet.
  virtual std::optional<UserData> Read() = 0;
  // Replaces the stored record; false when it could not be stored.
  virtual bool Write(const UserData& data) = 0;
  // Replaces the stored clothing of both teams (kept apart from the record); false when it could not
  // be stored. A store that keeps whole records keeps the clothes with them.
  virtual bool WriteClothes(const UserData& data) {
    (void)data;
    return true;
  }
  // Replaces the record and the clothes as one change: after a stop at any moment the store holds
  // either both old or both new (a purchase spends the money and grants the item together).
  virtual bool WriteTogether(const UserData& data) { return Write(data) && WriteClothes(data); }
};

// Keeps the record for the life of the process only.
class MemorySaveStore : public SaveStore {
 public:
  std::optional<UserData> Read() override { return stored_; }
  bool Write(const UserData& data) override {
    stored_ = data;
    ++writes_;
    return true;
  }
  bool WriteClothes(const UserData& data) override {
    (void)data;
    ++clothesWrites_;
    return true;
  }
  int Writes() const { return writes_; }
  int ClothesWrites() const { return clothesWrites_; }

 private:
  std::optional<UserData> stored_;
  int writes_ = 0;
  int clothesWrites_ = 0;
};

}  // namespace game
