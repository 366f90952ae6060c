#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Logger;
class Storage;

// Typed preferences in one JSON object file under the data folder, rewritten atomically on every
// change. A file that is not a JSON object is moved aside to "<file>.bad", logged as an error, and
// the store starts empty. A value read as the wrong type gives the default (an int also reads as
// a float; a float never reads as an int).
class KeyValueStore {
 public:
  // Loads `file` (relative to the data folder). `storage` and `logger` must outlive the store.
  explicit KeyValueStore(Storage& storage, std::filesystem::path file = "prefs.json",
                         Logger* logger = nullptr);

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, std::string def = "") const;

  // Each setter keeps the value and rewrites the file; false when the file could not be written
  // (logged; the value is still held) or, for SetFloat, when the value is not finite (not kept).
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

 private:
  void Load();
  void SetAside(const std::string& why);
  bool Save();

  Storage& storage_;
  std::filesystem::path file_;
  Logger* logger_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
