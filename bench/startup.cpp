// What a headless start costs, on a player's data folder that exists already (one run made it):
// the whole program run for one frame as a new process (loading its libraries included), and the
// same inside this process, from assembling the game to its first frame and back. Times are wall
// clock.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameAssembly.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A player's data folder in the temporary folder, gone after the benchmark.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("throwline-bench-startup-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

app::Options HeadlessOn(const fs::path& dataDir) {
  app::Options options;
  options.headless = true;
  options.dataDir = dataDir;
  return options;
}

void FirstFrame(const fs::path& dataDir) {
  app::GameAssembly game(HeadlessOn(dataDir));
  game.FinishLoading();
  game.GetEngine().RunFrame(platform::Engine::kHeadlessFrameSeconds);
  game.SettleBackgroundWork();
}

// The headless program built beside the benchmarks.
fs::path HeadlessProgram() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "throwline-headless";
}

int RunProgram(const fs::path& program, const fs::path& dataDir) {
  std::vector<std::string> args = {program.string(), "--frames", "1", "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessProcessOneFrame(benchmark::State& state) {
  const fs::path program = HeadlessProgram();
  Folder folder;
  if (RunProgram(program, folder.Path()) != 0) {
    state.SkipWithError(("the first run of " + program.string() + " failed").c_str());
    return;
  }
  for (auto _ : state) RunProgram(program, folder.Path());
}
BENCHMARK(BM_HeadlessProcessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssemblyToFirstFrame(benchmark::State& state) {
  Folder folder;
  FirstFrame(folder.Path());
  for (auto _ : state) FirstFrame(folder.Path());
}
BENCHMARK(BM_AssemblyToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
