// What saving the player's progress costs against the floor any durable save pays: one write of the
// save record through the game's store (serialising, the temporary file, its sync, the rename and the
// folder's sync), a bare durable write of the same bytes done by hand in the same run, and a save
// whose record did not change (the file is left as it is). Times are wall clock: most of a durable
// write is waiting for the disk, whose speed on a shared machine drifts from one second to the next;
// BM_SaveAgainstBareWrite therefore does the two writes side by side, in turns, and reports the median
// of their ratios.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

template <class Write>
double Microseconds(Write&& write) {
  const auto start = std::chrono::steady_clock::now();
  write();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// A changed record saved by the game and the same bytes written bare, one after the other (which goes
// first alternates), timed apart. The iteration time is the save's.
void BM_SaveAgainstBareWrite(benchmark::State& state) {
  Player player("paired");
  const fs::path bareTarget = player.folder.Path() / "data" / "BARE.json";
  std::vector<double> saves, bares, ratios;
  for (auto _ : state) {
    ++player.record.money;
    const std::string text = player.record.ToText();
    double save = 0, bare = 0;
    auto saveOnce = [&] {
      save = Microseconds([&] {
        if (!player.store.Write(player.record)) state.SkipWithError("the record could not be written");
      });
    };
    auto bareOnce = [&] { bare = Microseconds([&] { BareDurableWrite(bareTarget, text); }); };
    if (saves.size() % 2 == 0) {
      saveOnce();
      bareOnce();
    } else {
      bareOnce();
      saveOnce();
    }
    state.SetIterationTime(save / 1e6);
    saves.push_back(save);
    bares.push_back(bare);
    ratios.push_back(save / bare);
  }
  if (saves.empty()) return;
  state.counters["save_us"] = Median(saves);
  state.counters["bare_us"] = Median(bares);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_SaveAgainstBareWrite)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
