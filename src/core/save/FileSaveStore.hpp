#pragma once

#include <optional>

#include "core/SaveStore.hpp"
#include "core/save/SaveFiles.hpp"
#include "core/save/SettingsUtils.hpp"

namespace platform {
class KeyValueStore;
class Logger;
class Storage;
}  // namespace platform

namespace game {

// The save record in the player's data folder: USER_DATA.json and the clothing files under "data".
class FileSaveStore : public SaveStore {
 public:
  // `storage` (and `prefs` and `log`, which may be null) must outlive the store.
  FileSaveStore(platform::Storage& storage, platform::KeyValueStore* prefs, platform::Logger* log,
                ClothingKeys keys = {}, UserDataLimits limits = {});

  // Loads the record as its stored version holds it, with both clothing states, and leaves it on disk
  // at the current version; a first start gives (and writes) the defaults. Never empty.
  std::optional<UserData> Read() override;
  bool Write(const UserData& data) override;
  bool WriteClothes(const UserData& data) override;
  bool WriteTogether(const UserData& data) override;

  // What the last Read found.
  const SaveLoadReport& LastLoad() const { return lastLoad_; }
  SettingsUtils& Files() { return files_; }

 private:
  SettingsUtils files_;
  SaveFiles save_;
  SaveLoadReport lastLoad_;
};

}  // namespace game
