/*
 * Replaces several save files as one change by means of a journal. The whole set goes into the
 * journal first, then into the files, and the journal is removed once all are written. Recover
 * replays a journal left by a stop in between, so it has to run before the files are read. When a
 * file fails, pending_ keeps the set that later writes must build on.
 */
#include "core/save/SaveCommit.hpp"

#include <algorithm>

#include "core/save/SettingsUtils.hpp"
#include "platform/log/Logger.hpp"
#include "platform/storage/Storage.hpp"

namespace game {

SaveCommit::SaveCommit(SettingsUtils& files, std::set<std::string> keys)
    : files_(files), keys_(std::move(keys)) {}

bool SaveCommit::Write(std::vector<File> set, Joint joint) {
  // Even a save of separate files joins a pending journal; written alone, its newer text would be
  // undone when the old journal is replayed.
  if (!pending_.empty()) return WriteJournaled(OverPending(std::move(set)));
  if (joint == Joint::EachAlone) return WriteFiles(std::move(set));
  // A file that holds its text already is no part of the change.
  std::erase_if(set, [&](const File& file) { return files_.Holds(file.key, file.text); });
  if (set.empty()) return true;
  // One file is replaced in one step by itself: it needs no journal.
  if (set.size() == 1) return WriteFiles(std::move(set));
  return WriteJournaled(std::move(set));
}

bool SaveCommit::WriteJournaled(std::vector<File> set) {
  if (!files_.SaveText(kJournalKey, JournalText(set))) {
    // Without its journal the set is written file by file, as any other save; but over a pending
    // journal that still holds older texts, nothing is written that the journal would take back.
    if (!pending_.empty()) {
      pending_ = std::move(set);
      return false;
    }
    // The files may all succeed here, yet the result is false because the set was not protected as
    // one change.
    WriteFiles(std::move(set));
    return false;
  }
  // WriteFiles moves the texts out, so a copy is kept for pending_.
  std::vector<File> kept = set;
  if (!WriteFiles(std::move(set))) {
    pending_ = std::move(kept);
    return false;
  }
  pending_.clear();
  // Removed last: a stop just before this only makes Recover write the same texts again.
  files_.Remove(kJournalKey);
  return true;
}

// Newer texts win and untouched ones stay: pending A1, B1 with a new set B2, C2 gives A1, B2, C2.
std::vector<SaveCommit::File> SaveCommit::OverPending(std::vector<File> set) const {
  std::vector<File> merged = pending_;
  for (File& file : set) {
    auto old = std::find_if(merged.begin(), merged.end(), [&](const File& f) { return f.key == file.key; });
    if (old != merged.end())
      old->text = std::move(file.text);
    else
      merged.push_back(std::move(file));
  }
  return merged;
}

std::string SaveCommit::JournalText(const std::vector<File>& set) {
  size_t size = 16;
  // The fixed characters around an entry come to 19 with its comma and the key's quotes, so 24
  // leaves room for a few escapes.
  for (const File& file : set) size += file.key.size() + file.text.size() + 24;
  std::string text;
  text.reserve(size);
  text += "{\"files\":[";
  for (const File& file : set) {
    if (&file != &set.front()) text += ',';
    text += "{\"key\":";
    text += nlohmann::json(file.key).dump();
    text += ",\"data\":";
    // Inserted unquoted, since a file's text is itself JSON.
    text += file.text;
    text += '}';
  }
  text += "]}";
  return text;
}

bool SaveCommit::WriteFiles(std::vector<File> set) {
  bool ok = true;
  // SaveText stands before `&& ok`, so one failure does not keep the remaining files from being
  // written.
  for (File& file : set) ok = files_.SaveText(file.key, std::move(file.text)) && ok;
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
    // Limits a replay to the known save keys, so a damaged journal cannot write other files.
    if (!keys_.contains(key->get<std::string>())) {
      problem = "names a file that is no part of the save (" + key->get<std::string>() + ")";
      return false;
    }
    set.push_back(
        {key->get<std::string>(), data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
  }
  return true;
}

// True only when a journal was replayed in full; false also covers having none.
bool SaveCommit::Recover() {
  if (!files_.Exists(kJournalKey)) return false;
  StoredFile stored = files_.Load(kJournalKey);
  if (stored.state == StoredFile::State::Missing) return false;
  std::vector<File> set;
  std::string problem = stored.problem;
  if (stored.state == StoredFile::State::Unreadable || !ReadJournal(stored.json, set, problem)) {
    files_.KeepAside(kJournalKey, problem + "; its files are left as they are");
    files_.Remove(kJournalKey);
    return false;
  }
  if (files_.Log())
    files_.Log()->Info("finishing the save that was cut short (" + std::to_string(set.size()) + " files)");
  // Passes a copy, because a failed replay leaves the journal on disk and needs the set for
  // pending_.
  if (!WriteFiles(set)) {
    pending_ = std::move(set);
    return false;
  }
  files_.Remove(kJournalKey);
  return true;
}

}  // namespace game
