/*
 * Passes each SaveStore call on to the save files and keeps the report of the latest load.
 */
#include "core/save/FileSaveStore.hpp"

namespace game {

// files_ is declared before save_, so it is already constructed when save_ receives it.
FileSaveStore::FileSaveStore(platform::Storage& storage, platform::KeyValueStore* prefs,
                             platform::Logger* log, ClothingKeys keys, UserDataLimits limits)
    : files_(storage, prefs, log), save_(files_, std::move(keys), limits) {}

std::optional<UserData> FileSaveStore::Read() {
  // A default record that loading fills in.
  UserData record;
  lastLoad_ = save_.LoadUserData(record);
  return record;
}

bool FileSaveStore::Write(const UserData& data) {
  return save_.SaveUserData(data);
}

bool FileSaveStore::WriteClothes(const UserData& data) {
  return save_.WriteClothes(data);
}

bool FileSaveStore::WriteTogether(const UserData& data) {
  return save_.WriteTogether(data);
}

}  // namespace game
