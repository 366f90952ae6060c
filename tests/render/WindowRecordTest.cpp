// A session played in the real window (on the test's private X display) and recorded with --record
// replays headless with the same match: the same calls, throws, levels and states, frame for frame.
// One session is scripted; in the other the mouse is driven from outside by xdotool, as a player's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "XvfbEnvironment.hpp"
#include "support/MatchEvents.hpp"
#include "support/TestPaths.hpp"

namespace render_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// 30 s on the start screen and the field: a name, the play button, throws bent either way, a lost
// point and its revive, the back key twice.
constexpr const char* kThirtySeconds = R"(at 0.5 type Window Team
at 1.0 button PlayButtonPressed
at 1.5 press 0.5 0.7
at 1.7 move 0.45 0.7
at 1.9 release
at 6.0 button DefendButtonPressed
at 7.0 reward true
at 8.0 press 0.5 0.7
at 8.2 move 0.58 0.7
at 8.4 release
at 11.0 press 0.5 0.7
at 11.2 move 0.4 0.71
at 11.4 release
at 14.0 back
at 14.5 back
at 15.0 press 0.5 0.7
at 15.3 move 0.62 0.7
at 15.5 release
at 19.0 press 0.5 0.7
at 19.2 move 0.47 0.7
at 19.4 release
at 23.0 press 0.5 0.7
at 23.3 move 0.55 0.69
at 23.5 release
at 27.0 press 0.5 0.7
at 27.2 move 0.5 0.7
at 27.4 release
at 30.0 quit
)";

class WindowRecord : public testing::Test {
 protected:
  void SetUp() override {
    if (Display().empty()) GTEST_SKIP() << "no X display: " << DisplayProblem();
    folder_ = test_support::NewTempFolder("window-record");
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The shell command that runs the program with `args` on a fresh data folder named `run`, its trace
  // in run.jsonl and its output in run.out.
  std::string Command(const std::string& run, const std::string& args) const {
    return "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
           std::string(test_support::ProgramPath()) + "' --data-dir '" + Path(run) + "' --trace '" +
           Path(run + ".jsonl") + "' " + args + " > '" + Path(run + ".out") + "' 2>&1";
  }
  std::vector<Json> MatchEvents(const std::string& run) const {
    return test_support::MatchEvents(Read(run + ".jsonl"));
  }
  // Replays rec.txt headless and compares its match with the window's.
  void ExpectTheReplayMatches(int minimumThrows) {
    ASSERT_EQ(std::system(Command("replayed", "--headless --script '" + Path("rec.txt") + "'").c_str()), 0)
        << Read("replayed.out");
    const auto window = MatchEvents("window"), replayed = MatchEvents("replayed");
    int throws = 0;
    for (const Json& e : window) throws += e["ev"] == "throw";
    EXPECT_GE(throws, minimumThrows) << Read("rec.txt");
    ASSERT_EQ(replayed.size(), window.size()) << Read("rec.txt");
    for (size_t i = 0; i < window.size(); ++i) ASSERT_EQ(replayed[i], window[i]) << "event " << i;
  }

  fs::path folder_;
};

TEST_F(WindowRecord, AScriptedThirtySecondSessionReplaysHeadlessWithTheSameMatch) {
  std::ofstream(folder_ / "script.txt") << kThirtySeconds;
  const std::string args = "--size 180x320 --seed 8 --set GameData.startScoringFromLevel=1 --script '" +
                           Path("script.txt") + "' --record '" + Path("rec.txt") + "'";
  ASSERT_EQ(std::system(Command("window", args).c_str()), 0) << Read("window.out");
  EXPECT_NE(Read("rec.txt").find("at 30 quit"), std::string::npos) << Read("rec.txt");
  ExpectTheReplayMatches(3);
}

TEST_F(WindowRecord, ASessionPlayedWithTheMouseReplaysHeadlessWithTheSameMatch) {
  if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  // Throws on level 1 with the mouse: press low in the middle, drag sideways, let go; the window
  // runs 1500 frames (25 s of the game) whatever the mouse does.
  std::string drive = "w=$(xdotool search --sync --onlyvisible --name '^throwline$' | head -n 1); sleep 3; ";
  for (int bend : {-20, 25, -10, 30, 0, -30, 15}) {
    drive += "xdotool mousemove --window $w 90 230 mousedown 1; sleep 0.2; ";
    drive += "xdotool mousemove --window $w " + std::to_string(90 + bend) + " 232; sleep 0.2; ";
    drive += "xdotool mouseup 1; sleep 2; ";
  }
  const std::string program =
      Command("window", "--size 180x320 --seed 9 --frames 1500 --record '" + Path("rec.txt") + "'");
  // The mouse in the background while the program runs; the shell waits for both.
  std::ofstream(folder_ / "session.sh") << "(" << drive << ") > /dev/null 2>&1 &\n"
                                        << program << "\nstatus=$?\nwait\nexit $status\n";
  ASSERT_EQ(std::system(("sh '" + Path("session.sh") + "'").c_str()), 0) << Read("window.out");
  EXPECT_NE(Read("rec.txt").find("press"), std::string::npos) << "no click reached the game";
  ExpectTheReplayMatches(1);
}

}  // namespace
}  // namespace render_test
