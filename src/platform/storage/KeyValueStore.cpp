/*
 * Keeps preferences as one JSON object in memory, read from the file once at construction. Getters
 * look only at memory; a change is made in memory first, and then Save writes the whole object
 * again. values_ must stay a JSON object, because the lookups by key and the erasing depend on it,
 * so Load takes over nothing else.
 */
#include "platform/storage/KeyValueStore.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/log/Logger.hpp"
#include "platform/storage/Storage.hpp"

namespace platform {
namespace {

// The double whose shortest text is the float's, so that 0.1f is saved as 0.1 and reads back exact.
double ShortestDouble(float value) {
  char text[32];
  // A plain cast would turn 0.1f into 0.10000000149011612 and save that. Here the float becomes
  // the text "0.1", which is parsed as the double 0.1. The text has no terminating zero, so the
  // end pointer bounds the parse.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double wide = value;
  std::from_chars(text, end, wide);
  return wide;
}

}  // namespace

KeyValueStore::KeyValueStore(Storage& storage, std::filesystem::path file, Logger* logger)
    : storage_(storage), file_(std::move(file)), logger_(logger) {
  Load();
}

void KeyValueStore::Load() {
  const auto text = storage_.ReadText(file_);
  if (!text) return;  // no file yet: an empty store
  // The false turns exceptions off: malformed text comes back as a discarded value instead.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return SetAside("is not valid JSON");
  if (!parsed.is_object()) return SetAside("is not a JSON object");
  values_ = std::move(parsed);
}

void KeyValueStore::SetAside(const std::string& why) {
  std::filesystem::path bad = file_;
  // Appends to the name itself, so prefs.json becomes prefs.json.bad; /= would make it a path
  // below the file.
  bad += ".bad";
  // Done while loading, before a Save could write over the unreadable content.
  const bool moved = storage_.Rename(file_, bad);
  if (!logger_) return;
  logger_->Error(
      "preferences file " + file_.string() + " " + why + "; " +
      (moved ? "kept as " + bad.string() + ", starting empty" : "could not be moved aside, starting empty"));
}

bool KeyValueStore::Save() {
  // Strings may hold bytes that are not valid UTF-8. With replace they are written as the
  // replacement character, where the default handler would throw; memory keeps the original bytes.
  const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (storage_.WriteTextAtomic(file_, text)) return true;
  // Counted and traced, not echoed: the program tells the player once that nothing is being saved.
  if (logger_) logger_->Diagnostic(LogLevel::Error, "could not write preferences file " + file_.string());
  return false;
}

bool KeyValueStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return def;
  // Parsed non-negative numbers are stored as unsigned, so they are checked in that type; a huge
  // one read as signed could wrap into range. 3000000000 exceeds 2147483647 and gives the default.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                : def;
  }
  const auto value = it->get<std::int64_t>();
  const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(value) : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return def;
  // Narrowing undoes ShortestDouble: the saved 0.1 becomes 0.1f again.
  return it->get<float>();
}

std::string KeyValueStore::GetString(const std::string& key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return def;
  return it->get<std::string>();
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
  // Replaces whatever the key held, even a value of another type.
  values_[key] = value;
  return Save();
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN; the library would write null, which reads back as the default.
  if (!std::isfinite(value)) {
    if (logger_) logger_->Error("preference " + key + " not set: the value is not a finite number");
    return false;
  }
  values_[key] = ShortestDouble(value);
  return Save();
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return Save();
}

bool KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return true;  // nothing changed, nothing to write
  return Save();
}

bool KeyValueStore::DeleteAll() {
  // An explicit empty object, since a default-constructed json is null and erasing a key from null
  // throws.
  values_ = nlohmann::json::object();
  return Save();
}

}  // namespace platform
