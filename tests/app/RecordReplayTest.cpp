// The real program records a session with --record and replays it with --script: the replay's match
// events are the recording's, frame for frame, and a replay recorded again is the same script.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/MatchEvents.hpp"
#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Session {
  std::string name;
  std::string args;        // the recorded run's options
  std::string script;      // its own script, if any
  std::string mustRecord;  // a line the recording must hold, to show the case does what it says
};

void PrintTo(const Session& session, std::ostream* out) {
  *out << session.name;
}

// A scripted session on the start screen: a name typed, the play button, a lost point, a watched
// revive, a throw, the back key on the field.
constexpr const char* kScripted = R"(at 0.5 type  Recorded Team
at 1.0 button PlayButtonPressed
at 1.5 press 0.5 0.7
at 1.8 release
at 6.0 button DefendButtonPressed
at 7.0 reward true
at 8.0 press 0.5 0.7
at 8.1 move 0.61 0.69
at 8.3 release
at 9.0 back
at 9.5 back
at 12.0 quit
)";

class RecordReplay : public testing::TestWithParam<Session> {
 protected:
  void SetUp() override { folder_ = test_support::NewTempFolder("record-replay"); }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the program headless on a fresh data folder named `run`, its trace in run.jsonl.
  int Run(const std::string& run, const std::string& args) {
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + test_support::ProgramPath() +
                                "' --headless --data-dir '" + (folder_ / run).string() + "' --trace '" +
                                Path(run + ".jsonl") + "' " + args + " > '" + Path(run + ".out") + "' 2>&1";
    return std::system(command.c_str());
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The match's own events, whole (frame and time included), in order.
  std::vector<Json> MatchEvents(const std::string& run) const {
    return test_support::MatchEvents(Read(run + ".jsonl"));
  }

  fs::path folder_;
};

TEST_P(RecordReplay, TheReplayMeetsTheSameMatchAndRecordsTheSameScript) {
  const Session& session = GetParam();
  std::string args = session.args + " --record '" + Path("rec.txt") + "'";
  if (!session.script.empty()) {
    std::ofstream(folder_ / "script.txt") << session.script;
    args += " --script '" + Path("script.txt") + "'";
  }
  ASSERT_EQ(Run("recorded", args), 0) << Read("recorded.out");
  const std::string recording = Read("rec.txt");
  EXPECT_NE(recording.find("option --seed "), std::string::npos) << recording;
  EXPECT_NE(recording.find(session.mustRecord), std::string::npos) << recording;

  ASSERT_EQ(Run("replayed", "--script '" + Path("rec.txt") + "' --record '" + Path("again.txt") + "'"), 0)
      << Read("replayed.out");
  const auto recorded = MatchEvents("recorded"), replayed = MatchEvents("replayed");
  int throws = 0;
  for (const Json& e : recorded) throws += e["ev"] == "throw";
  EXPECT_GE(throws, 2) << "the session plays too little to show anything";
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "event " << i;
  EXPECT_EQ(Read("again.txt"), recording);
  for (const char* miss : {"no rewarded video is pending", "no shown, interactable button", "no input field"})
    EXPECT_EQ(Read("replayed.out").find(miss), std::string::npos) << Read("replayed.out");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordReplay,
    testing::Values(Session{"BotThroughMatchesAndWatchedVideos", "--autoplay 40 --seed 3", "", "reward true"},
                    Session{"BotWithoutVideos",
                            "--autoplay 16 --seed 11 --ads none --remote level_length=4 --size 360x640", "",
                            "option --ads none"},
                    Session{"ScriptWithEveryKindOfInput", "--seed 1 --set GameData.startScoringFromLevel=1",
                            kScripted, "reward true"}),
    [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

}  // namespace
