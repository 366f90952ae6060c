// Parsing ahead on worker threads: the same JSON and the same errors as reading the file at its use.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"
#include "platform/data/JsonPrefetch.hpp"
#include "support/TestPaths.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes a small data folder in which files name one another. The scene names a.json directly,
// sub/b.json from a nested child and a path outside the folder; a.json names sub/b.json again and
// also broken.json. So one file is reached by two routes, and one fails to parse.
class JsonPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test_support::NewTempFolder("throwline-prefetch");
    Write("scene.json", R"({"objects": [{"name": "A", "template": "a.json"},
                                        {"name": "B", "children": [{"template": "sub/b.json"}]},
                                        {"name": "Out", "template": "../outside.json"}]})");
    Write("a.json",
          R"({"name": "A", "children": [{"template": "sub/b.json"}, {"template": "broken.json"}]})");
    Write("sub/b.json", R"({"name": "B", "components": [{"type": "Zone", "index": 3}]})");
    Write("broken.json", R"({"name": )");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& file, const std::string& text) {
    // An output stream does not create folders, so "sub" must exist before sub/b.json can be
    // written.
    fs::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  }
  // The yardstick: the same file read directly on this thread. Whole error texts are compared, so
  // the "cannot read" message passed here must match the one the prefetch gives.
  nlohmann::json ReadHere(const std::string& file) {
    return ReadDataFile(dir / file, file, "cannot read " + (dir / file).string());
  }
  // An empty result means the file was read without an error.
  std::string ErrorReadingHere(const std::string& file) {
    try {
      ReadHere(file);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir;
};

TEST_F(JsonPrefetchTest, HandsEachFileAndTheTemplatesItNamesOnceAsReadingWould) {
  // The result must not depend on whether one worker does all the parsing or three share it.
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    JsonPrefetch prefetch(dir, workers);
    prefetch.Start("scene.json");
    // In the order a build asks for them: a file after the one that names it.
    for (const char* file : {"scene.json", "sub/b.json", "a.json"}) {
      SCOPED_TRACE(file);
      auto json = prefetch.Take(file);
      // Must stop here on an empty optional, since the next line dereferences it.
      ASSERT_TRUE(json.has_value());
      EXPECT_EQ(*json, ReadHere(file));
      EXPECT_FALSE(prefetch.Take(file).has_value()) << "a second user reads the file itself";
    }
    EXPECT_FALSE(prefetch.Take("never-named.json").has_value());
    EXPECT_FALSE(prefetch.Take("../outside.json").has_value()) << "nothing outside the data folder is read";
  }
}

TEST_F(JsonPrefetchTest, AFileThatCannotBeReadThrowsItsOwnErrorAtItsUse) {
  JsonPrefetch prefetch(dir, 2);
  prefetch.Start("a.json");
  prefetch.Start("missing.json");
  // Succeeds although a.json names a broken template: the error is kept for the file it belongs
  // to.
  ASSERT_TRUE(prefetch.Take("a.json").has_value());
  for (const char* file : {"broken.json", "missing.json"}) {
    SCOPED_TRACE(file);
    const std::string expected = ErrorReadingHere(file);
    // Without an error from the direct read there would be no text to compare.
    ASSERT_FALSE(expected.empty());
    try {
      prefetch.Take(file);
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_EQ(e.what(), expected);
    }
  }
}

TEST_F(JsonPrefetchTest, GoesAwayWhileItsWorkersAreBusy) {
  // The prefetch is destroyed right after Start, when work may still be queued or running. There
  // is nothing to assert: the test passes if destruction neither hangs nor crashes, and the
  // repeats vary the timing.
  for (int i = 0; i < 20; ++i) {
    JsonPrefetch prefetch(dir, 3);
    prefetch.Start("scene.json");
  }
}

}  // namespace
}  // namespace platform
