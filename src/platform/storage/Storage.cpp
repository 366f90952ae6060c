#include "platform/storage/Storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (a failed close can mean lost data).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) return false;
  // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
  return ::fsync(dir.Get()) == 0 || errno == EINVAL;
}

// A name beside `target` that no other writer (thread or process) picks at the same moment.
fs::path TempName(const fs::path& target, int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  const std::string suffix = std::to_string(::getpid()) + "-" + std::to_string(thread % 1000000) + "-" +
                             std::to_string(now) + "-" + std::to_string(attempt);
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-";
  name += suffix;
  return target.parent_path() / name;
}

// Creates a new temporary file beside `target`; the descriptor is invalid on failure.
int CreateTemp(const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempName(target, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteSynced(FileHandle& file, std::string_view text) {
  const bool written = WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0;
  return file.Close() && written;
}

bool ReadAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

enum class Held { No, Yes, YesButNotSynced };

// Whether `target` is a regular file that holds exactly `text` already. Then it is only synced, with
// its folder, which costs next to nothing when it already was.
Held AlreadyHolds(const fs::path& target, std::string_view text) {
  FileHandle in(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!in.Valid() || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) != text.size())
    return Held::No;
  std::string held;
  held.reserve(text.size());
  if (!ReadAll(in.Get(), held) || held != text) return Held::No;
  return ::fsync(in.Get()) == 0 && SyncFolder(target.parent_path()) ? Held::Yes : Held::YesButNotSynced;
}

// A relative path of names only ("data/USER_DATA.json"): no ".", "..", empty or absolute part, so it
// names a place inside the folder it is taken from as it stands.
bool IsPlainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

fs::path Storage::DefaultDataDir(std::string_view app) {
  const std::string name(app);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / name;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / name;
  return fs::path(".") / (name + "-data");
}

Storage::Storage(fs::path dataDir) {
  std::error_code ec;
  fs::path absolute = fs::absolute(dataDir, ec);
  dataDir_ = (ec ? dataDir : absolute).lexically_normal();
  if (!dataDir_.has_filename() && dataDir_.has_relative_path()) dataDir_ = dataDir_.parent_path();
}

std::optional<fs::path> Storage::Resolve(const fs::path& file) const {
  if (IsPlainRelative(file.native())) return dataDir_ / file;
  if (file.empty()) return std::nullopt;
  const fs::path full = (file.is_absolute() ? file : dataDir_ / file).lexically_normal();
  const fs::path inside = full.lexically_relative(dataDir_);
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
  return full;
}

std::optional<std::string> Storage::ReadText(const fs::path& file) const {
  const auto path = Resolve(file);
  if (!path) return std::nullopt;
  FileHandle in(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!in.Valid() || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string text;
  if (!ReadAll(in.Get(), text)) return std::nullopt;
  return text;
}

bool Storage::WriteTextAtomic(const fs::path& file, std::string_view text) const {
  return WriteWhole(file, text, Replace::Yes);
}

bool Storage::WriteTextNew(const fs::path& file, std::string_view text) const {
  return WriteWhole(file, text, Replace::No);
}

bool Storage::WriteWhole(const fs::path& file, std::string_view text, Replace replace) const {
  const auto target = Resolve(file);
  if (!target || !target->has_filename())
    return Failed(dataDir_ / file, "the path leads outside the data folder");
  // A replacement that would write what the file already holds only makes sure it is on the disk.
  if (replace == Replace::Yes) {
    switch (AlreadyHolds(*target, text)) {
      case Held::Yes:
        return true;
      case Held::YesButNotSynced:
        return Failed(*target, std::strerror(errno));
      case Held::No:
        break;
    }
  }
  // The folders on the way are made only when the temporary file finds one missing.
  fs::path temp;
  int fd = CreateTemp(*target, temp);
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) return Failed(target->parent_path(), ec.message());
    fd = CreateTemp(*target, temp);
  }
  FileHandle out(fd);
  if (!out.Valid()) {
    const int error = errno;  // a folder on the way that is missing or is no folder is what failed
    return Failed(error == ENOENT || error == ENOTDIR ? target->parent_path() : *target,
                  std::strerror(error));
  }
  // A new file is linked into place, which fails when the name is taken; a replacement is renamed
  // over the old file. Either way the target is whole or absent, never half written.
  const bool placed =
      WriteSynced(out, text) && (replace != Replace::No ? ::rename(temp.c_str(), target->c_str()) == 0
                                                        : ::link(temp.c_str(), target->c_str()) == 0);
  const int error = errno;
  if (!placed || replace == Replace::No) ::unlink(temp.c_str());
  if (!placed)
    return replace == Replace::No && error == EEXIST ? false : Failed(*target, std::strerror(error));
  ++writes_[*target];
  // The new text is in place; a folder that cannot be synced means it may not survive a power cut.
  return SyncFolder(target->parent_path()) || Failed(target->parent_path(), std::strerror(errno));
}

int Storage::Writes(const fs::path& file) const {
  const auto target = Resolve(file);
  const auto found = target ? writes_.find(*target) : writes_.end();
  return found == writes_.end() ? 0 : found->second;
}

bool Storage::Failed(const fs::path& path, std::string reason) const {
  if (!firstFailure_) firstFailure_ = WriteFailure{path, std::move(reason)};
  return false;
}

fs::path Storage::KeptCopyName(const fs::path& file, int copy) {
  fs::path kept = file;
  if (copy > 1) kept += "." + std::to_string(copy);
  kept += ".bad";
  return kept;
}

std::optional<fs::path> Storage::KeepCopy(const fs::path& file, int maxCopies) const {
  const auto source = Resolve(file);
  if (!source) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(*source, ec);
  const auto text = !ec && size <= kMaxCopiedBytes ? ReadText(file) : std::nullopt;
  for (int copy = 1; copy <= maxCopies; ++copy) {
    const fs::path kept = KeptCopyName(file, copy);
    const auto path = Resolve(kept);
    if (!path || fs::symlink_status(*path, ec).type() != fs::file_type::not_found) continue;
    // A file that cannot be read (or is too large to copy) is moved instead; a link keeps any file
    // that appeared under the name meanwhile.
    const bool placed = text ? WriteTextNew(kept, *text)
                             : ::link(source->c_str(), path->c_str()) == 0 &&
                                   ::unlink(source->c_str()) == 0 && SyncFolder(path->parent_path());
    return placed ? std::optional(kept) : std::nullopt;
  }
  return std::nullopt;
}

bool Storage::ReplaceTextAtomic(const fs::path& file, std::string_view text) const {
  return WriteWhole(file, text, Replace::Unread);
}

bool Storage::Holds(const fs::path& file, std::string_view text) const {
  const auto path = Resolve(file);
  return path && AlreadyHolds(*path, text) == Held::Yes;
}

std::optional<FileStamp> Storage::Stamp(const fs::path& file) const {
  const auto path = Resolve(file);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                   static_cast<std::uintmax_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

bool Storage::Rename(const fs::path& from, const fs::path& to) const {
  const auto source = Resolve(from);
  const auto target = Resolve(to);
  if (!source || !target) return Failed(dataDir_ / to, "the path leads outside the data folder");
  if (::rename(source->c_str(), target->c_str()) != 0) return Failed(*target, std::strerror(errno));
  return SyncFolder(target->parent_path()) || Failed(target->parent_path(), std::strerror(errno));
}

bool Storage::Remove(const fs::path& file) const {
  const auto path = Resolve(file);
  if (!path) return false;
  std::error_code ec;
  const bool removed = fs::remove(*path, ec);
  if (ec) return false;
  return !removed || SyncFolder(path->parent_path());
}

}  // namespace platform
