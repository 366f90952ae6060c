#include "core/save/SaveCommit.hpp"

#include "core/save/SettingsUtils.hpp"
#include "platform/log/Logger.hpp"
#include "platform/storage/Storage.hpp"

namespace game {

SaveCommit::SaveCommit(SettingsUtils& files, std::set<std::string> keys)
    : files_(files), keys_(std::move(keys)) {}

bool SaveCommit::Write(const std::vector<File>& set) {
  nlohmann::ordered_json journal;
  journal["files"] = nlohmann::ordered_json::array();
  for (const File& file : set) journal["files"].push_back({{"key", file.key}, {"data", file.data}});
  // Without its journal the set is written file by file, as any other save.
  const bool journaled = files_.Save(kJournalKey, journal);
  const bool written = WriteFiles(set);
  if (journaled && written) files_.GetStorage().Remove(SettingsUtils::FileOf(kJournalKey));
  return journaled && written;
}

bool SaveCommit::WriteFiles(const std::vector<File>& set) {
  bool ok = true;
  for (const File& file : set) ok = files_.Save(file.key, file.data) && ok;
  return ok;
}

bool SaveCommit::ReadJournal(const nlohmann::json& journal, std::vector<File>& set,
                             std::string& problem) const {
  const auto list = journal.find("files");
  if (list == journal.end() || !list->is_array()) {
    problem = "holds no list of files";
    return false;
  }
  for (const auto& entry : *list) {
    const auto key = entry.find("key");
    const auto data = entry.find("data");
    if (!entry.is_object() || key == entry.end() || !key->is_string() || data == entry.end() ||
        !data->is_object()) {
      problem = "holds an entry that is not a save file";
      return false;
    }
    if (!keys_.contains(key->get<std::string>())) {
      problem = "names a file that is no part of the save (" + key->get<std::string>() + ")";
      return false;
    }
    set.push_back({key->get<std::string>(), nlohmann::ordered_json(*data)});
  }
  return true;
}

bool SaveCommit::Recover() {
  if (!files_.Exists(kJournalKey)) return false;
  StoredFile stored = files_.Load(kJournalKey);
  if (stored.state == StoredFile::State::Missing) return false;
  std::vector<File> set;
  std::string problem = stored.problem;
  if (stored.state == StoredFile::State::Unreadable || !ReadJournal(stored.json, set, problem)) {
    files_.KeepAside(kJournalKey, problem + "; its files are left as they are");
    files_.GetStorage().Remove(SettingsUtils::FileOf(kJournalKey));
    return false;
  }
  if (files_.Log())
    files_.Log()->Info("finishing the save that was cut short (" + std::to_string(set.size()) + " files)");
  if (!WriteFiles(set)) return false;
  files_.GetStorage().Remove(SettingsUtils::FileOf(kJournalKey));
  return true;
}

}  // namespace game
