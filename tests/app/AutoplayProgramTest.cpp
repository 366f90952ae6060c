// The bot through the real program: it ends its run whatever the ad stand-in answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.hpp"
#include "support/TestPaths.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

struct AdsRun {
  const char* ads;
  const char* seed;
};

void PrintTo(const AdsRun& run, std::ostream* out) {
  *out << "--ads " << run.ads << " --seed " << run.seed;
}

class AutoplayProgram : public ::testing::TestWithParam<AdsRun> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("throwline-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// With every video refused, an offer the bot chose to watch stays on screen: it must decline it then.
// The frame cap only stops a run that would never end.
TEST_P(AutoplayProgram, EndsItsLevels) {
  std::vector<std::string> args = {"throwline",  "--headless",
                                   "--assets",   test_support::DataFolder(),
                                   "--data-dir", (folder_ / "player").string(),
                                   "--autoplay", "20",
                                   "--ads",      GetParam().ads,
                                   "--seed",     GetParam().seed,
                                   "--frames",   "400000"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  const int code = RunProgram(static_cast<int>(args.size()), argv.data(), nullptr);
  const std::string progress = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  std::istringstream lines(progress);
  int levels = 0;
  for (std::string line; std::getline(lines, line);) levels += line.rfind("level ", 0) == 0;
  EXPECT_EQ(levels, 20) << progress;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayProgram,
                         ::testing::Values(AdsRun{"decline", "2"}, AdsRun{"decline", "3"},
                                           AdsRun{"none", "2"}),
                         [](const auto& info) {
                           return std::string(info.param.ads) + "Seed" + info.param.seed;
                         });

// A build without the window plays as --headless does even when the option is left out: no ad panel
// holds a rewarded video for the player to answer (it used to, answering each a frame later).
TEST_F(AutoplayProgram, ABuildWithoutTheWindowIsHeadlessWithoutBeingTold) {
  fs::create_directories(folder_);
  std::string traces[2];
  for (int told = 0; told < 2; ++told) {
    const fs::path trace = folder_ / ("trace" + std::to_string(told) + ".jsonl");
    std::vector<std::string> args = {"throwline",
                                     "--assets",
                                     test_support::DataFolder(),
                                     "--data-dir",
                                     (folder_ / "player").string(),
                                     "--autoplay",
                                     "20",
                                     "--seed",
                                     "1",
                                     "--trace",
                                     trace.string()};
    if (told) args.push_back("--headless");
    fs::remove_all(folder_ / "player");  // each run starts from a fresh data folder of the same name
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunProgram(static_cast<int>(args.size()), argv.data(), nullptr), 0);
    ::testing::internal::GetCapturedStdout();
    std::ifstream in(trace);
    std::ostringstream text;
    text << in.rdbuf();
    traces[told] = text.str();
  }
  ASSERT_NE(traces[1].find("\"op\":\"Rewarded\""), std::string::npos) << "the run watches a video";
  EXPECT_EQ(traces[0].find("\"held\":true"), std::string::npos) << "a video was held for an answer";
  EXPECT_TRUE(traces[0] == traces[1]) << "the two runs differ";
}

}  // namespace
}  // namespace app
