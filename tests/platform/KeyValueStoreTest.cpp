/*
 * Checks a store of typed values kept as one JSON object in a file and rewritten on every change.
 * The tests look at it from three sides: its own getters, a second KeyValueStore on the same
 * Storage, which plays the part of a restart, and the parsed file from OnDisk. Failures show up as
 * a false return from a setter and as errors counted by the logger, where a test passes one in.
 */
#include "platform/storage/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "StorageTestDir.hpp"
#include "platform/log/Logger.hpp"
#include "platform/storage/Storage.hpp"

namespace platform {
namespace {

class KeyValueStoreTest : public StorageTestDir {
 protected:
  void SetUp() override {
    // The base goes first because the storage below is built from its `root`.
    StorageTestDir::SetUp();
    storage.emplace(root);
  }
  // The file as written now, parsed.
  nlohmann::json OnDisk(const std::string& file = "prefs.json") {
    const auto text = storage->ReadText(file);
    // A missing file gives a null value, which differs from the empty object an emptied store
    // leaves behind.
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }

  // Optional because it can be built only once SetUp has the root folder.
  std::optional<Storage> storage;
  Logger logger;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
  {
    // The inner block ends this store before the next one is opened, so the values read later can
    // come only from the file.
    KeyValueStore prefs(*storage);
    EXPECT_TRUE(prefs.SetInt("level", 17));
    // Both ends of the int range, to show that nothing is narrowed or taken as out of range on the
    // way.
    EXPECT_TRUE(prefs.SetInt("min", INT_MIN));
    EXPECT_TRUE(prefs.SetInt("max", INT_MAX));
    EXPECT_TRUE(prefs.SetFloat("volume", 0.1f));
    // A whole number is the risky float: written as plain 2 it would come back as an int, which
    // the GetInt check on this key below would catch.
    EXPECT_TRUE(prefs.SetFloat("whole", 2.0f));
    EXPECT_TRUE(prefs.SetFloat("tiny", 1e-30f));
    EXPECT_TRUE(prefs.SetString("team", "MY TEAM"));
    EXPECT_TRUE(prefs.SetString("cn", "包含敏感词"));
    EXPECT_TRUE(prefs.SetString("empty", ""));
  }
  KeyValueStore restarted(*storage);
  EXPECT_EQ(restarted.GetInt("level"), 17);
  EXPECT_EQ(restarted.GetInt("min"), INT_MIN);
  EXPECT_EQ(restarted.GetInt("max"), INT_MAX);
  EXPECT_EQ(restarted.GetFloat("volume"), 0.1f) << "floats must come back bit for bit";
  EXPECT_EQ(restarted.GetFloat("whole"), 2.0f);
  EXPECT_EQ(restarted.GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(restarted.GetInt("whole", -1), -1) << "a float stays a float after a restart";
  EXPECT_EQ(restarted.GetString("team"), "MY TEAM");
  EXPECT_EQ(restarted.GetString("cn"), "包含敏感词");
  EXPECT_TRUE(restarted.HasKey("empty"));
  // A stored empty string is a value of its own and must not be taken for a missing key.
  EXPECT_EQ(restarted.GetString("empty", "default"), "");
}

TEST_F(KeyValueStoreTest, EveryWriteReachesTheFileAtOnce) {
  KeyValueStore prefs(*storage);
  prefs.SetInt("a", 1);
  // The file is read right after the setter, with no flush or close in between.
  EXPECT_EQ(OnDisk(), nlohmann::json({{"a", 1}}));
  prefs.SetString("b", "x");
  EXPECT_EQ(OnDisk(), nlohmann::json({{"a", 1}, {"b", "x"}}));
  prefs.SetInt("a", 2);
  EXPECT_EQ(OnDisk()["a"], 2);
  EXPECT_TRUE(prefs.DeleteKey("a"));
  EXPECT_EQ(OnDisk(), nlohmann::json({{"b", "x"}}));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(prefs.DeleteKey("never there"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_EQ(OnDisk(), nlohmann::json::object());
  EXPECT_FALSE(KeyValueStore(*storage).HasKey("b"));
}

TEST_F(KeyValueStoreTest, TypesAreKeptAndMismatchesGiveTheDefault) {
  KeyValueStore prefs(*storage);
  prefs.SetInt("int", 5);
  prefs.SetFloat("float", 2.5f);
  prefs.SetString("string", "7");
  // A row gives what the three getters must return for one key. The fallbacks passed below are -1,
  // -1.0f and "def", none of which is stored, so they show plainly when a type does not match.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  const Case cases[] = {
      {"int", 5, 5.0f, "def"},  // an int reads as a float too
      {"float", -1, 2.5f, "def"},
      {"string", -1, -1.0f, "7"},
      {"missing", -1, -1.0f, "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(prefs.GetString(c.key, "def"), c.asString);
    EXPECT_EQ(prefs.HasKey(c.key), std::string(c.key) != "missing");
  }
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("missing"), "");
  prefs.SetString("int", "now a string");
  EXPECT_EQ(prefs.GetInt("int", -1), -1) << "setting another type replaces the value";
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAreRefused) {
  KeyValueStore prefs(*storage, "prefs.json", &logger);
  prefs.SetFloat("speed", 1.0f);
  // JSON has no way to write NaN or infinity. The setter returns false, keeps the earlier 1.0 both
  // in memory and on disk, and logs one error a call, hence the count of 2.
  EXPECT_FALSE(prefs.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(prefs.SetFloat("speed", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(prefs.GetFloat("speed"), 1.0f);
  EXPECT_EQ(OnDisk()["speed"], 1.0);
  EXPECT_EQ(logger.ErrorCount(), 2);
}

TEST_F(KeyValueStoreTest, HandEditedValuesOutOfRangeGiveTheDefault) {
  // Written past the store because SetInt cannot produce such values: 99999999999 is far above the
  // int limit of 2147483647. 1e3 is a float in JSON and reads as 1000. A bool is not an int, yet
  // its key still counts as present.
  storage->WriteTextAtomic("prefs.json", R"({"huge": 99999999999, "negative": -99999999999,
      "unsigned": 18446744073709551615, "float": 1e3, "flag": true})");
  KeyValueStore prefs(*storage);
  EXPECT_EQ(prefs.GetInt("huge", -1), -1);
  EXPECT_EQ(prefs.GetInt("negative", -1), -1);
  EXPECT_EQ(prefs.GetInt("unsigned", -1), -1);
  EXPECT_EQ(prefs.GetFloat("float"), 1000.0f);
  EXPECT_EQ(prefs.GetInt("flag", -1), -1);
  EXPECT_TRUE(prefs.HasKey("flag"));
}

TEST_F(KeyValueStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Two kinds of bad content: text that does not parse (the first two and the empty one) and valid
  // JSON whose top level is not an object. Both must be handled alike.
  const std::string corrupt[] = {"{not json", R"({"a": 1)", "[1, 2]", "42", "\"text\"", "", "null"};
  for (const auto& text : corrupt) {
    SCOPED_TRACE(text);
    // Clears the copy of the round before, so the check below sees the one made in this round.
    std::filesystem::remove(root / "prefs.json.bad");
    ASSERT_TRUE(storage->WriteTextAtomic("prefs.json", text));
    Logger log;
    KeyValueStore prefs(*storage, "prefs.json", &log);
    // The second text holds a readable "a" before it breaks off; nothing of it may be salvaged.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(storage->ReadText("prefs.json.bad"), text) << "the broken file is kept for inspection";
    EXPECT_EQ(storage->ReadText("prefs.json"), std::nullopt);
    EXPECT_TRUE(prefs.SetInt("a", 3));
    EXPECT_EQ(KeyValueStore(*storage).GetInt("a"), 3) << "the store works again after a corrupt file";
  }
}

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  KeyValueStore prefs(*storage, "prefs.json", &logger);
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_EQ(logger.ErrorCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "prefs.json")) << "reading writes nothing";
}

TEST_F(KeyValueStoreTest, OwnFileInASubfolder) {
  // The temporary store is gone after this line, so the next one has to read the value from the
  // file. The test does not create the "config" folder itself.
  KeyValueStore(*storage, "config/settings.json").SetString("lang", "zh");
  EXPECT_EQ(KeyValueStore(*storage, "config/settings.json").GetString("lang"), "zh");
  EXPECT_FALSE(KeyValueStore(*storage).HasKey("lang")) << "stores in other files are separate";
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedAndTheValueKeptInMemory) {
  std::filesystem::create_directories(root / "blocked");  // a folder where the file should be
  KeyValueStore prefs(*storage, "blocked", &logger);
  // False says that the value was not saved, but it stays readable in this store, so play can go
  // on with it until the store goes away.
  EXPECT_FALSE(prefs.SetInt("a", 1));
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(logger.ErrorCount(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(root / "blocked"));
}

}  // namespace
}  // namespace platform
