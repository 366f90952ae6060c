// The program's exit code for command lines it cannot run: 2, and nothing written to the data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Program.hpp"
#include "support/TestPaths.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

struct RefusedRun {
  const char* name;
  std::vector<std::string> args;
  const char* says;  // part of the message on standard error
};

void PrintTo(const RefusedRun& run, std::ostream* out) {
  for (const auto& arg : run.args) *out << arg << " ";
}

class ProgramExit : public ::testing::TestWithParam<RefusedRun> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("throwline-exit-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  int Run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"throwline",  "--headless",
                                     "--assets",   test_support::DataFolder(),
                                     "--data-dir", (folder_ / "player").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return RunProgram(static_cast<int>(args.size()), argv.data(), nullptr);
  }

  fs::path folder_;
};

TEST_P(ProgramExit, IsAUsageErrorThatWritesNoSave) {
  ::testing::internal::CaptureStderr();
  const int code = Run(GetParam().args);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2) << said;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(folder_ / "player"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramExit,
    ::testing::Values(
        RefusedRun{"UnknownComponent",
                   {"--set", "NoSuchComponent.field=1"},
                   "there is no component NoSuchComponent"},
        RefusedRun{"UnknownField", {"--set", "GameData.noSuchField=1"}, "GameData has no field noSuchField"},
        RefusedRun{"ScriptFromADevice", {"--script", "/dev/zero"}, "/dev/zero: is not a regular file"},
        RefusedRun{"SecondsPastTheFrameLimit", {"--seconds", "2e17"}, "is more than the longest run"},
        RefusedRun{"SizeWithACapitalX", {"--size", "10X10"}, "--size: needs WIDTHxHEIGHT"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
