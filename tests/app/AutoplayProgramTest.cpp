// The bot through the real program: it ends its run whatever the ad stand-in answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace
}  // namespace app
