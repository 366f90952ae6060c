#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.hpp"

namespace platform {
class KeyValueStore;
class Logger;
}  // namespace platform

namespace game {

// What reading a save key found.
struct StoredFile {
  enum class State { Missing, Read, Unreadable };
  State state = State::Missing;
  nlohmann::json json;  // the stored object, when Read
  std::string problem;  // why it could not be read, when Unreadable
};

// The file store and the persistent key-value store of the save data. Each key k is the file
// "data/k.json" under the storage's data folder, one JSON object a file, replaced in one step on
// every write, so a crash never leaves half a file. A file that cannot be trusted is kept beside
// the others as "k.json.bad" (then "k.json.2.bad", …) before anything replaces it.
class SettingsUtils {
 public:
  static constexpr const char* kFolder = "data";
  static constexpr std::uintmax_t kMaxFileBytes = 4 << 20;  // far above any record this game writes
  static constexpr int kMaxKeptCopies = 10;                 // damaged copies kept of each file

  // `storage` must outlive this; `prefs` and `log` may be null (no key-value store, no log).
  SettingsUtils(platform::Storage& storage, platform::KeyValueStore* prefs, platform::Logger* log);

  // "data/<key>.json", relative to the data folder.
  static std::filesystem::path FileOf(std::string_view key);

  // Writes the record; false (and an error line) when it could not be written, the old file intact.
  bool Save(std::string_view key, const nlohmann::ordered_json& data);
  // The same with the record's text made already (compact JSON). A file that still holds what this
  // store last wrote to it, as its stamp shows, is left as it is when the text is the same and
  // replaced without being read back when it is not.
  bool SaveText(std::string_view key, std::string text);
  // Whether the file of `key` holds exactly `text`, on the disk: known without reading it when it still
  // holds what this store last wrote, else read back (and synced with its folder).
  bool Holds(std::string_view key, std::string_view text);
  // Removes the file of `key` for good; true when it is gone, also when there was none.
  bool Remove(std::string_view key);
  // Logs the file's full path, then reads it. A file that is empty, not JSON, not an object, too
  // large or too deeply nested is Unreadable; nothing is moved or written here.
  StoredFile Load(std::string_view key);
  bool Exists(std::string_view key) const;
  // Keeps the current file of `key` beside it under a name of its own, "<key>.json.bad" for the first
  // damaged copy, then "<key>.json.2.bad" and so on up to kMaxKeptCopies (a copy, so the file stays in
  // place until it is rewritten; moved instead when it cannot be copied), and logs `why`. A kept copy
  // is never replaced: once kMaxKeptCopies are kept, later damage is logged and not kept.
  bool KeepAside(std::string_view key, std::string_view why);
  // The name of the copy-th kept copy of `key` (from 1), relative to the data folder.
  static std::filesystem::path KeptCopyOf(std::string_view key, int copy);
  // How many kept copies of `key` there are.
  int KeptCopies(std::string_view key) const;
  // Removes temporary files that a write cut short by a crash left in the save folder.
  void RemoveStaleTemporaries();

  bool SaveToPref(const std::string& key, const std::string& value);
  bool SaveToPref(const std::string& key, int value);
  std::string GetStringFromPrefs(const std::string& key) const;
  int GetIntFromPrefs(const std::string& key) const;

  platform::Logger* Log() const { return log_; }
  platform::Storage& GetStorage() const { return storage_; }

 private:
  void Error(const std::string& text) const;

  platform::Storage& storage_;
  platform::KeyValueStore* prefs_;
  platform::Logger* log_;
  // What this store last wrote to each file, synced, and the file's stamp then.
  struct Written {
    std::string text;
    platform::FileStamp stamp;
  };
  std::map<std::string, Written, std::less<>> written_;
};

}  // namespace game
