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
// A set whose journal was written but whose files could not all be (a full disk, say) stays pending:
// the journal would put it back at the next start, over anything saved after it. So every later save
// goes through here while it is pending, its files laid over the pending set and written with it as
// one journaled change, until a change is written whole and the journal goes.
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

  // How the files of a set may reach the disk: as one change, or each by itself (where no file
  // depends on another). Either way they join a pending set.
  enum class Joint { Together, EachAlone };

  // Writes every file of `set`, in order; false when any could not be written (a set cut short
  // is finished by the next Write or Recover).
  bool Write(std::vector<File> set, Joint joint = Joint::Together);
  // Writes the files of a journal that an interrupted Write left, then removes it. True when a
  // journal was found and its set is now written.
  bool Recover();

 private:
  bool WriteJournaled(std::vector<File> set);
  bool WriteFiles(std::vector<File> set);
  // `set` laid over the pending set: a file of both takes the new text in its old place.
  std::vector<File> OverPending(std::vector<File> set) const;
  // {"files":[{"key":…,"data":…},…]}, the files' texts spliced in as they are.
  static std::string JournalText(const std::vector<File>& set);
  // The set a journal holds, or nothing (and why) when it is not one this store wrote.
  bool ReadJournal(const nlohmann::json& journal, std::vector<File>& set, std::string& problem) const;

  SettingsUtils& files_;
  std::set<std::string> keys_;
  std::vector<File> pending_;  // the set of a journal still on disk, when its files were not all written
};

}  // namespace game
