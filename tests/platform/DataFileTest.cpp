// Reading the game's data files: only regular files, of a bounded size, as JSON.

#include "platform/data/DataFile.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/DataError.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The name has no extension because it also becomes the test's name, where a dot is not allowed.
// The second field is a piece of the expected message.
struct RefusedFile {
  const char* name;
  const char* says;
};

void PrintTo(const RefusedFile& file, std::ostream* out) {
  *out << file.name;
}

class DataFileTest : public ::testing::TestWithParam<RefusedFile> {
 protected:
  // One folder per test process: ctest runs the cases of this file side by side.
  DataFileTest()
      : dir_(fs::path(::testing::TempDir()) / ("throwline-data-file-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(dir_);
    // Also creates the parent folder, which the files below need.
    fs::create_directories(dir_ / "folder.json");
    // A link to a device that never ends: it has to be refused by its kind, as reading it to the
    // end would not finish.
    fs::create_symlink("/dev/zero", dir_ / "zero.json");
    std::ofstream(dir_ / "broken.json") << "{ \"a\": ";
    std::ofstream(dir_ / "good.json") << "{ \"a\": [1, 2] }";
    // The file must exist before it can be resized. One byte over the limit tests the exact
    // boundary.
    std::ofstream(dir_ / "huge.json").close();
    fs::resize_file(dir_ / "huge.json", kMaxDataFileBytes + 1);  // sparse: nothing is written
  }
  ~DataFileTest() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_P(DataFileTest, IsRefusedWithItsNameAndWhy) {
  const std::string name = std::string(GetParam().name) + ".json";
  try {
    ReadDataFile(dir_ / name, name, "no such thing");
    ADD_FAILURE() << "read";
  } catch (const DataError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // message begins with the name.
    EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DataFileTest,
                         ::testing::Values(RefusedFile{"missing", "no such thing"},
                                           RefusedFile{"folder", "is not a file"},
                                           RefusedFile{"zero", "is not a file"},
                                           RefusedFile{"huge", "is too large"},
                                           RefusedFile{"broken", "not valid JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the parameterized fixture for its folder, but has no parameter of its own, so it must not
// call GetParam.
TEST_F(DataFileTest, AGoodFileIsReadWhole) {
  EXPECT_EQ(ReadDataFile(dir_ / "good.json", "good.json", "missing"),
            nlohmann::json::parse(R"({"a":[1,2]})"));
}

}  // namespace
}  // namespace platform
