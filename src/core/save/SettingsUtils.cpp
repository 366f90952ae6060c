/*
 * Keeps one JSON text file per save key and remembers, for each file it wrote or verified, the
 * text and the storage stamp it then had. SaveText and Holds compare the current stamp with the
 * remembered one, so an untouched file can be judged without reading it. Load goes the other way:
 * it checks size, emptiness and nesting before parsing, and reports what it found as a StoredFile
 * state instead of throwing on bad JSON. The preference methods at the end only forward to the
 * key-value store, if there is one.
 */
#include "core/save/SettingsUtils.hpp"

#include <system_error>

#include "platform/log/Logger.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 16;  // a save record nests two levels deep

// The deepest nesting of arrays and objects in a JSON text, strings skipped; checked before parsing
// so that a hostile file cannot make the parser or the document run away.
int NestingDepth(std::string_view text) {
  // For {"a":[1,{"b":"]"}]} the depth goes 1, 2, 3 and back to 0, so the result is 3; the bracket
  // inside the string is not counted.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers exactly one following character: in "\"" the inner quote does not end
      // the string, while in "\\" the last quote does.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

StoredFile Unreadable(std::string problem) {
  StoredFile file;
  file.state = StoredFile::State::Unreadable;
  file.problem = std::move(problem);
  return file;
}

}  // namespace

SettingsUtils::SettingsUtils(platform::Storage& storage, platform::KeyValueStore* prefs,
                             platform::Logger* log)
    : storage_(storage), prefs_(prefs), log_(log) {}

fs::path SettingsUtils::FileOf(std::string_view key) {
  return fs::path(kFolder) / (std::string(key) + ".json");
}

void SettingsUtils::Error(const std::string& text) const {
  if (log_) log_->Error(text);
}

bool SettingsUtils::Save(std::string_view key, const nlohmann::ordered_json& data) {
  // The replace handler swaps invalid UTF-8 for the replacement character; the library's default
  // would throw instead.
  return SaveText(key, data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool SettingsUtils::SaveText(std::string_view key, std::string text) {
  const fs::path file = FileOf(key);
  const auto known = written_.find(key);
  // Stamp gives an optional, and an empty one equals no stamp, so a file without a stamp counts as
  // changed and takes the WriteTextAtomic path.
  const bool unchangedSince = known != written_.end() && storage_.Stamp(file) == known->second.stamp;
  if (unchangedSince && known->second.text == text) return true;
  // A file that holds what this store wrote holds another text: nothing is gained by reading it back.
  const bool saved =
      unchangedSince ? storage_.ReplaceTextAtomic(file, text) : storage_.WriteTextAtomic(file, text);
  // The old entry must go before the outcome is looked at: after a failed write nothing is assumed
  // about the file, and after a good one the emplace below would not overwrite an existing entry.
  if (known != written_.end()) written_.erase(known);
  if (!saved) {
    // Counted and traced, not echoed: the program tells the player once that nothing is being saved.
    if (log_) log_->Diagnostic(platform::LogLevel::Error, "could not write save file " + file.string());
    return false;
  }
  // Without a stamp the save still succeeds; the file is just not remembered, so the next SaveText
  // writes it again.
  if (const auto stamp = storage_.Stamp(file)) written_.emplace(key, Written{std::move(text), *stamp});
  return true;
}

bool SettingsUtils::Holds(std::string_view key, std::string_view text) {
  const fs::path file = FileOf(key);
  const auto known = written_.find(key);
  // With a matching stamp the remembered text decides alone, also when the answer is no.
  if (known != written_.end() && storage_.Stamp(file) == known->second.stamp)
    return known->second.text == text;
  if (!storage_.Holds(file, text)) return false;
  // Read back and synced: from now on it is known as if this store had written it.
  if (const auto stamp = storage_.Stamp(file))
    written_.insert_or_assign(std::string(key), Written{std::string(text), *stamp});
  return true;
}

bool SettingsUtils::Remove(std::string_view key) {
  // Forgotten first, so that no entry outlives the file it describes.
  if (const auto known = written_.find(key); known != written_.end()) written_.erase(known);
  return storage_.Remove(FileOf(key));
}

bool SettingsUtils::Exists(std::string_view key) const {
  const auto path = storage_.Resolve(FileOf(key));
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

StoredFile SettingsUtils::Load(std::string_view key) {
  const auto path = storage_.Resolve(FileOf(key));
  if (log_) log_->Info(path ? path->string() : FileOf(key).string());
  // A default StoredFile is in the Missing state. Exists accepts regular files only, so a folder
  // of that name is Missing too.
  if (!path || !Exists(key)) return {};
  std::error_code ec;
  const auto size = fs::file_size(*path, ec);
  if (ec) return Unreadable("cannot be read");
  // Judged from the file size, before any text is brought into memory; a file of exactly 4194304
  // bytes still passes.
  if (size > kMaxFileBytes) return Unreadable("is too large (" + std::to_string(size) + " bytes)");
  const auto text = storage_.ReadText(FileOf(key));
  if (!text) return Unreadable("cannot be read");
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) return Unreadable("is empty");
  // Must come before the parse, which it protects: 16 levels pass, 17 do not.
  if (NestingDepth(*text) > kMaxDepth) return Unreadable("is nested too deeply");
  StoredFile file;
  // The last argument turns exceptions off; bad text yields a discarded value, tested next.
  file.json = nlohmann::json::parse(*text, nullptr, false);
  if (file.json.is_discarded()) return Unreadable("is not valid JSON (truncated or damaged)");
  if (!file.json.is_object()) return Unreadable("is not a JSON object");
  file.state = StoredFile::State::Read;
  return file;
}

bool SettingsUtils::KeepAside(std::string_view key, std::string_view why) {
  const fs::path file = FileOf(key);
  const auto kept = storage_.KeepCopy(file, kMaxKeptCopies);
  std::string fate = kept ? "kept as " + kept->string() : "it could not be kept aside";
  // Tells a full set of copies from any other failure, so the log line gives the right reason.
  if (!kept && KeptCopies(key) >= kMaxKeptCopies)
    fate = "not kept: " + std::to_string(kMaxKeptCopies) + " damaged copies of it are kept already";
  Error("save file " + file.string() + " " + std::string(why) + "; " + fate);
  return kept.has_value();
}

int SettingsUtils::KeptCopies(std::string_view key) const {
  int count = 0;
  for (int copy = 1; copy <= kMaxKeptCopies; ++copy) {
    const auto path = storage_.Resolve(KeptCopyOf(key, copy));
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    count += path && fs::exists(fs::symlink_status(*path, ec));
  }
  return count;
}

fs::path SettingsUtils::KeptCopyOf(std::string_view key, int copy) {
  return platform::Storage::KeptCopyName(FileOf(key), copy);
}

void SettingsUtils::RemoveStaleTemporaries() {
  const auto folder = storage_.Resolve(kFolder);
  std::error_code ec;
  if (!folder || !fs::is_directory(*folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(*folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Both marks are needed: ".uCap.json.tmp-1" matches, while "uCap.json" and "uCap.json.bad"
    // stay. The name alone decides, so call this before any write starts, as
    // SaveFiles::LoadUserData does.
    if (name.size() > 1 && name[0] == '.' && name.find(".json.tmp-") != std::string::npos) {
      fs::remove(entry.path(), ec);
    }
  }
}

bool SettingsUtils::SaveToPref(const std::string& key, const std::string& value) {
  return prefs_ && prefs_->SetString(key, value);
}

bool SettingsUtils::SaveToPref(const std::string& key, int value) {
  return prefs_ && prefs_->SetInt(key, value);
}

std::string SettingsUtils::GetStringFromPrefs(const std::string& key) const {
  // No store gives the same result as the default passed for an absent key.
  return prefs_ ? prefs_->GetString(key, "") : std::string();
}

int SettingsUtils::GetIntFromPrefs(const std::string& key) const {
  return prefs_ ? prefs_->GetInt(key, 0) : 0;
}

}  // namespace game
