// What saving the player's progress costs against the floor any durable save pays: one write of the
// save record through the game's store (serialising, the temporary file, its sync, the rename and the
// folder's sync), a bare durable write of the same bytes done by hand in the same run, and a save
// whose record did not change (the file is left as it is, only synced). Times are wall clock: most
// of a durable write is waiting for the disk.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/save/FileSaveStore.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"

namespace {

namespace fs = std::filesystem;

// A player's data folder in the temporary folder, gone after the benchmark.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("throwline-bench-save-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The game's store on a folder that holds a player's record one level in.
struct Player {
  explicit Player(const std::string& name)
      : folder(name), storage(folder.Path()), prefs(storage), store(storage, &prefs, nullptr) {
    record = *store.Read();
    record.level = 2;
    record.money = 150;
    store.Write(record);
  }
  Folder folder;
  platform::Storage storage;
  platform::KeyValueStore prefs;
  game::FileSaveStore store;
  game::UserData record;
};

// Temporary file, its sync, the rename over the target and the folder's sync: nothing more.
void BareDurableWrite(const fs::path& target, const std::string& text) {
  const fs::path temp = target.parent_path() / ".bare.tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fsync(fd) != 0)
    std::abort();
  ::close(fd);
  if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) std::abort();
  ::close(dir);
}

void BM_SaveRecord(benchmark::State& state) {
  Player player("record");
  for (auto _ : state) {
    ++player.record.money;  // a real change each time: the record is written again
    if (!player.store.Write(player.record)) state.SkipWithError("the record could not be written");
  }
}
BENCHMARK(BM_SaveRecord)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveRecordUnchanged(benchmark::State& state) {
  Player player("unchanged");
  for (auto _ : state) {
    if (!player.store.Write(player.record)) state.SkipWithError("the record could not be written");
  }
}
BENCHMARK(BM_SaveRecordUnchanged)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareDurableWrite(benchmark::State& state) {
  Player player("bare");
  const fs::path target = player.folder.Path() / "data" / "USER_DATA.json";
  std::string text = *player.storage.ReadText(target);
  for (auto _ : state) {
    text.back() = text.back() == '}' ? ' ' : '}';  // other bytes each time, as a changed record
    BareDurableWrite(target, text);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BareDurableWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
