#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class SettingsUtils;

// Writes several save files as one change: the files of the set whose text differs from what they
// hold go first into a journal file (replaced in one step, like every save file), then into the files
// themselves, and the journal is removed. A game stopped in between finds the journal at its next
// start and writes them again (Recover), so the set is on disk whole or not at all: a purchase never
// leaves the money spent without the item. A file that holds its text already is left alone, and a
// change of a single file is that file's own one-step replacement, without a journal.
//
// The journal only ever names the files it was made for: a journal that names any other, or cannot be
// read, is kept aside and not replayed.
class SaveCommit {
 public:
  static constexpr const char* kJournalKey = "SaveCommit";

  struct File {
    std::string key;
    std::string text;  // the file's whole text: one compact JSON object
  };

  // `files` must outlive this; `keys` are the save keys a journal may name.
  SaveCommit(SettingsUtils& files, std::set<std::string> keys);

  // Writes every file of `set`, in order; false when any could not be written (a set cut short
  // is finished by the next Recover).
  bool Write(std::vector<File> set);
  // Writes the files of a journal that an interrupted Write left, then removes it. True when a
  // journal was found and its set is now written.
  bool Recover();

 private:
  bool WriteFiles(std::vector<File>& set);
  // {"files":[{"key":…,"data":…},…]}, the files' texts spliced in as they are.
  static std::string JournalText(const std::vector<File>& set);
  // The set a journal holds, or nothing (and why) when it is not one this store wrote.
  bool ReadJournal(const nlohmann::json& journal, std::vector<File>& set, std::string& problem) const;

  SettingsUtils& files_;
  std::set<std::string> keys_;
};

}  // namespace game
