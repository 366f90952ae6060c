// The program's exit code for command lines it cannot run: 2, and nothing written to the data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/Program.hpp"
#include "app/SaveProblemNotice.hpp"
#include "support/TestPaths.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// One run that must be refused. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct RefusedRun {
  const char* name;
  std::vector<std::string> args;
  const char* says;  // part of the message on standard error
};

// GoogleTest finds this by argument type and uses it to print the parameter as its command line
// instead of as raw bytes.
void PrintTo(const RefusedRun& run, std::ostream* out) {
  for (const auto& arg : run.args) *out << arg << " ";
}

// Serves both parameterised and plain tests. GetParam may be called only in the TEST_P one, since
// the TEST_F ones have no parameter.
class ProgramExit : public ::testing::TestWithParam<RefusedRun> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("throwline-exit-" + std::to_string(::getpid()));
    // Removes the folder but does not create it, so a test can tell whether the program made its
    // data folder.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Calls the program within the test process, with the extra options after the fixed ones. The
  // data folder is a child of folder_.
  int Run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"throwline",  "--headless",
                                     "--assets",   test_support::DataFolder(),
                                     "--data-dir", (folder_ / "player").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until the
    // program returns.
    for (auto& a : args) argv.push_back(a.data());
    // Ends the array as main's argv ends. It is not counted in the argument count.
    argv.push_back(nullptr);
    return RunProgram(static_cast<int>(args.size()), argv.data(), nullptr);
  }

  fs::path folder_;
};

TEST_P(ProgramExit, IsAUsageErrorThatWritesNoSave) {
  ::testing::internal::CaptureStderr();
  const int code = Run(GetParam().args);
  // Fetched before the checks, because it also ends the capture and lets later output through.
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2) << said;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(folder_ / "player"));
}

// The --set and --script rows are well formed for the option parser and are refused later, in the
// program. The last two are refused by the parser itself. Both routes must end with code 2.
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

// A data folder that cannot be written (here a file stands in its place): the game plays on, says so
// once on standard error, and the run ends with its own exit code.
TEST_F(ProgramExit, AnUnwritableDataFolderIsSaidOnceAndEndsTheRunWithItsCode) {
  fs::create_directories(folder_);
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // run. Its parent folder has to exist first.
  std::ofstream(folder_ / "player") << "a file where the data folder should be";
  ::testing::internal::CaptureStderr();
  const int code = Run({"--frames", "120"});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, SaveProblemNotice::kExitCode);
  const std::string notice = "your progress cannot be saved in " + (folder_ / "player").string();
  const size_t first = said.find(notice);
  ASSERT_NE(first, std::string::npos) << said;
  // Searching again from one character past the first match finds a repeat if there is one.
  EXPECT_EQ(said.find(notice, first + 1), std::string::npos) << "said more than once:\n" << said;
  // The system's own text for using a file as a folder, which shows that the notice passes on the
  // cause.
  EXPECT_NE(said.find("Not a directory"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "nothing else on standard error:\n" << said;
}

// The counterpart of the test above: with nothing in the way, the exit code is 0 and standard
// error stays empty.
TEST_F(ProgramExit, AWritableDataFolderEndsTheRunWithZero) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--frames", "30"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace app
