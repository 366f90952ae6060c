// A game killed at random moments of play and started again always finds a readable save and resumes
// the same match with the same score: every point and every settled match reaches the disk whole.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "TournamentWorld.hpp"
#include "core/save/FileSaveStore.hpp"
#include "core/save/UserDataReader.hpp"

namespace tournament_test {
namespace {

namespace fs = std::filesystem;

// Where the saved game stands: its level and the counters of its match.
struct Progress {
  int level;
  MatchCounters match;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "level " << p.level << " " << p.match;
}

Progress Read(game::GameData& d) {
  return {d.saved.Level(), MatchCounters::Of(d)};
}

// The child: plays points for ever from the save in `dir`; before each point it reports the record it
// holds and the point it is about to play ("<win> <length>\n<record>").
[[noreturn]] void PlayForEver(const fs::path& dir, unsigned seed, int out) {
  WorldOptions options;
  options.playerDataDir = dir;
  TournamentWorld world(std::move(options));
  std::mt19937 random(seed);
  for (;;) {
    const bool win = random() % 3 != 0;
    const std::string record = world.Data().saved.Record().ToJson().dump();
    const std::string message = std::to_string(win) + " " + std::to_string(record.size()) + "\n" + record;
    for (size_t sent = 0; sent < message.size();) {
      const ssize_t n = ::write(out, message.data() + sent, message.size() - sent);
      if (n <= 0) std::_Exit(3);
      sent += static_cast<size_t>(n);
    }
    win ? world.WinPoint() : world.LosePoint();
    world.Next();
  }
}

// The last whole report in what the child sent.
struct Report {
  bool win = false;
  std::string record;
};
std::optional<Report> LastReport(const std::string& text) {
  std::optional<Report> last;
  size_t at = 0;
  for (;;) {
    const size_t eol = text.find('\n', at);
    if (eol == std::string::npos) break;
    Report r;
    int win = 0;
    size_t length = 0;
    if (std::sscanf(text.c_str() + at, "%d %zu", &win, &length) != 2) break;
    r.win = win != 0;
    if (eol + 1 + length > text.size()) break;
    r.record = text.substr(eol + 1, length);
    last = r;
    at = eol + 1 + length;
  }
  return last;
}

class TournamentCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "throwline-crash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs the child until a random moment after its first report, kills it, and returns what it sent.
  std::string RunAndKill(unsigned seed, int extraMillis) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      PlayForEver(dir, seed, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::string text;
    auto deadline = std::chrono::steady_clock::time_point::max();
    char buffer[65536];
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) break;
      const int wait =
          deadline == std::chrono::steady_clock::time_point::max()
              ? 30000
              : static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
      pollfd poll{pipeFds[0], POLLIN, 0};
      if (::poll(&poll, 1, wait) <= 0) break;
      const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      if (deadline == std::chrono::steady_clock::time_point::max() && text.find('\n') != std::string::npos)
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(extraMillis);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    return text;
  }

  fs::path dir;
};

TEST_F(TournamentCrash, EveryRestartResumesTheMatchTheKilledGameWasPlaying) {
  std::mt19937 random(11);
  for (int round = 0; round < 16; ++round) {
    const std::string sent = RunAndKill(1000 + round, std::uniform_int_distribution<int>(0, 900)(random));
    const auto report = LastReport(sent);
    ASSERT_TRUE(report) << "round " << round << ": the game never reported";

    // What the killed game held before its last point, and what that point and its settlement make.
    game::UserData before;
    std::vector<std::string> problems;
    game::UserDataReader().Apply(nlohmann::json::parse(report->record), before, problems);
    ASSERT_TRUE(problems.empty());
    WorldOptions replayOptions;
    replayOptions.save = [&](game::UserData& d) { d = before; };
    TournamentWorld replay(std::move(replayOptions));
    const Progress start = Read(replay.Data());
    report->win ? replay.WinPoint() : replay.LosePoint();
    replay.Next();
    const Progress after = Read(replay.Data());

    // The game started again from its files.
    WorldOptions options;
    options.playerDataDir = dir;
    TournamentWorld restarted(std::move(options));
    auto* files = dynamic_cast<game::FileSaveStore*>(&restarted.Data().saved.GetStore());
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->LastLoad().problems.empty())
        << "round " << round << ": " << files->LastLoad().problems.front();
    for (const auto& entry : fs::directory_iterator(dir / "data"))
      EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
    const Progress resumed = Read(restarted.Data());
    const bool asBefore = resumed.match == start.match && resumed.level == start.level;
    const bool asAfter =
        resumed.match == after.match && (resumed.level == start.level || resumed.level == after.level);
    EXPECT_TRUE(asBefore || asAfter) << "round " << round << "\n  resumed " << resumed << "\n  before  "
                                     << start << "\n  after   " << after;
  }
}

}  // namespace
}  // namespace tournament_test
