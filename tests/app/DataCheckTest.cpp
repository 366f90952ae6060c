// The data check: a copy of the shipped data passes; a copy with broken files lists every one of
// them, each once, with its file, object and field.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.hpp"
#include "app/tools/DataCheck.hpp"
#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class DataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::NewTempFolder("throwline-data-check") / "data";
    fs::copy(test_support::DataFolder(), folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder.parent_path()); }

  Json Read(const std::string& file) {
    std::ifstream in(folder / file);
    return Json::parse(in);
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
  void Write(const std::string& file, const Json& json) { Write(file, json.dump(2)); }

  int Count(const app::DataCheckReport& report, const std::string& words) {
    int n = 0;
    for (const std::string& e : report.errors) n += e.find(words) != std::string::npos;
    return n;
  }

  fs::path folder;
};

TEST_F(DataCheck, TheShippedDataHasNoErrors) {
  std::ostringstream out;
  EXPECT_EQ(app::RunDataCheck(folder, out), 0) << out.str();
  EXPECT_NE(out.str().find("files checked, no errors"), std::string::npos) << out.str();
  EXPECT_GT(app::CheckData(folder).files, 100);
}

TEST_F(DataCheck, EveryBrokenFileIsListedOnceWithWhereAndWhat) {
  Write("levels/field_03.json", std::string("{ \"name\": \"cut off"));  // not JSON any more
  Json championship = Read("championships/brazil.json");
  championship["ID"] = "two";  // a number in the wrong form, in a file the scene names by name
  Write("championships/brazil.json", championship);
  Json zone = Read("zones/zone.json");
  zone["components"].push_back({{"type", "Zone"}, {"noSuchField", 1}});  // a field no component has
  Write("zones/zone.json", zone);

  const app::DataCheckReport report = app::CheckData(folder);
  std::string all;
  for (const std::string& e : report.errors) all += e + "\n";
  EXPECT_EQ(report.errors.size(), 3u) << all;
  EXPECT_EQ(Count(report, "levels/field_03.json: not valid JSON"), 1) << all;
  EXPECT_EQ(Count(report, "in championships/brazil.json: ID: expected a whole number"), 1) << all;
  EXPECT_EQ(Count(report, "zones/zone.json: Zone: Zone.noSuchField: Zone has no field"), 1) << all;

  std::ostringstream out;
  EXPECT_EQ(app::RunDataCheck(folder, out), 1);
  EXPECT_NE(out.str().find("3 errors in"), std::string::npos) << out.str();
}

// The game loads the levels and prefabs that designer fields name when it first uses them: a broken
// one ends the run with one error naming the field, the file, the object and the field in it once it
// is needed (the first level on the first frame), and a later one lets the game start; the data
// check finds each at once.
TEST_F(DataCheck, TheGameReportsABrokenNamedTemplateWhenItIsNeeded) {
  struct Case {
    const char* level;
    int exitCode;  // of a one-frame run
  };
  const Case cases[] = {{"levels/easy_01.json", 1}, {"levels/field_05.json", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Json shipped = Read(c.level);
    Json broken = shipped;
    Json& zone = broken["children"][0]["children"][1];  // Zones/Zone01
    ASSERT_EQ(zone["name"], "Zone01");
    zone["components"][0]["noSuchField"] = 1;
    Write(c.level, broken);
    const std::string player = (folder.parent_path() / "player").string();
    std::vector<std::string> args = {"throwline", "--headless",    "--frames",   "1",
                                     "--assets",  folder.string(), "--data-dir", player};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunProgram(static_cast<int>(args.size()), argv.data(), nullptr), c.exitCode);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (c.exitCode != 0) {
      const std::string where = std::string(c.level) + ": " + broken["name"].get<std::string>() +
                                "/Zones/Zone01: Zone.noSuchField: Zone has no field";
      EXPECT_NE(said.find("broken game data: scene.json: GameData: GameData.easyLevelPrefabs: " + where),
                std::string::npos)
          << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one error:\n" << said;
    } else {
      EXPECT_EQ(said, "");
    }
    std::ostringstream out;
    EXPECT_EQ(app::RunDataCheck(folder, out), 1);
    EXPECT_NE(out.str().find(std::string(c.level) + ": "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Zone.noSuchField"), std::string::npos) << out.str();
    Write(c.level, shipped);
    fs::remove_all(player);
  }
}

TEST_F(DataCheck, AFolderWithoutAGameIsSaidSo) {
  std::ostringstream out;
  EXPECT_EQ(app::RunDataCheck(folder / "levels", out), 1);
  EXPECT_NE(out.str().find("scene.json is missing"), std::string::npos) << out.str();
}

}  // namespace
