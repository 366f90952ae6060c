#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What tells one version of a file from another: a file replaced, rewritten or removed since it was
// stamped has another stamp (or none).
struct FileStamp {
  std::uintmax_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The application's data folder: whole-file text reads and writes that never leave a half-written
// file. Relative paths resolve against the data folder; a path that leads outside it is refused.
// The check is on the path's text (".." and absolute paths), not on symbolic links.
class Storage {
 public:
  // $XDG_DATA_HOME/app, else $HOME/.local/share/app, else ./app-data.
  static std::filesystem::path DefaultDataDir(std::string_view app);

  // The folder need not exist yet; it is made by the first write.
  explicit Storage(std::filesystem::path dataDir);

  // Absolute, normalised.
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // The absolute path inside the data folder that `file` names, or nullopt when it leads outside.
  std::optional<std::filesystem::path> Resolve(const std::filesystem::path& file) const;
  // The whole file; nullopt when it is missing, not a regular file, unreadable or outside.
  std::optional<std::string> ReadText(const std::filesystem::path& file) const;
  // Replaces the file in one step: parent folders made, a unique temporary file beside it written,
  // flushed and synced, renamed over the target, the folder synced. On failure returns false, the
  // old file is untouched and no temporary file is left (except when only the final sync of the
  // folder fails: then the new text is in place but may not survive a power cut). A file that holds
  // `text` already is not written again, only synced with its folder (as durable as a rewrite).
  bool WriteTextAtomic(const std::filesystem::path& file, std::string_view text) const;
  // The same for a file that must not exist yet: false, and nothing changed, when `file` exists.
  bool WriteTextNew(const std::filesystem::path& file, std::string_view text) const;
  // The same replacement for a caller that knows the file holds another text: it is written without
  // being read back first.
  bool ReplaceTextAtomic(const std::filesystem::path& file, std::string_view text) const;
  // Whether the file holds exactly `text` already, synced with its folder (as durable as a rewrite).
  bool Holds(const std::filesystem::path& file, std::string_view text) const;
  // The stamp of a regular file; nullopt when it is missing, not a regular file or outside.
  std::optional<FileStamp> Stamp(const std::filesystem::path& file) const;
  // Renames one file inside the data folder over another, in one step.
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // Removes a file inside the data folder, for good (the folder synced); true when it is gone, also
  // when there was none.
  bool Remove(const std::filesystem::path& file) const;
  // Keeps a damaged file for the player under the first free name of "<file>.bad", "<file>.2.bad" …
  // "<file>.<maxCopies>.bad", never replacing a copy kept before: copied whole (the file stays in
  // place), or moved when it cannot be read or is larger than kMaxCopiedBytes. Returns the name it
  // was kept under (relative as `file` is), or nullopt when every name is taken or it failed.
  std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file, int maxCopies) const;
  // "<file>.bad" for the first copy, "<file>.<copy>.bad" for the others.
  static std::filesystem::path KeptCopyName(const std::filesystem::path& file, int copy);

  static constexpr std::uintmax_t kMaxCopiedBytes = 16 << 20;

  // The first write (or rename) that failed since this storage was made: where, and why. Empty while
  // every write has succeeded. The program tells the player once that progress is not being saved.
  struct WriteFailure {
    std::filesystem::path path;
    std::string reason;
  };
  const std::optional<WriteFailure>& FirstFailure() const { return firstFailure_; }

  // How many times this storage has put a new text in place at `file` (a write that found the text
  // there already is not one): what saving costs the disk, for the tests and the benchmarks.
  int Writes(const std::filesystem::path& file) const;

 private:
  // No: the file must not exist; Yes: replaced unless it holds the text already; Unread: replaced
  // without being read first.
  enum class Replace { No, Yes, Unread };
  bool WriteWhole(const std::filesystem::path& file, std::string_view text, Replace replace) const;
  // Remembers the first failure; always false.
  bool Failed(const std::filesystem::path& path, std::string reason) const;

  std::filesystem::path dataDir_;
  mutable std::optional<WriteFailure> firstFailure_;
  mutable std::map<std::filesystem::path, int> writes_;
};

}  // namespace platform
