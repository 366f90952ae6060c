/*
 * Checks three parts of the save code against exact values: the preference store, the JSON file
 * store and the conversion of a date to seconds. The first two run on a fixture that owns a store
 * and its folder; a test writes through the store, then reads back through it, through a reopened
 * store or from the raw file. The seconds check needs no fixture state and runs once per row of a
 * table.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "SaveTestFolder.hpp"
#include "core/save/SUtils.hpp"

namespace game {
namespace {

using testing::SaveTestFolder;

using SavePrefs = SaveTestFolder;

TEST_F(SavePrefs, ValuesAreOnDiskAtOnceAndMissingOnesReadEmpty) {
  EXPECT_EQ(files->GetStringFromPrefs("round_time"), "");
  EXPECT_EQ(files->GetIntFromPrefs("game_timer"), 0);
  ASSERT_TRUE(files->SaveToPref("round_time", "63871234567.5"));
  ASSERT_TRUE(files->SaveToPref("game_timer", 42));
  Reopen();  // a new store reads only what reached the disk
  EXPECT_EQ(files->GetStringFromPrefs("round_time"), "63871234567.5");
  EXPECT_EQ(files->GetIntFromPrefs("game_timer"), 42);
  // The stored text looks like a number, yet the int getter does not parse it: it answers 0, the
  // same as for a missing key.
  EXPECT_EQ(files->GetIntFromPrefs("round_time"), 0) << "a string is not an int";
}

TEST_F(SavePrefs, TheFileStoreReadsWhatItWroteAndReportsMissingKeys) {
  EXPECT_EQ(files->Load("Nothing").state, StoredFile::State::Missing);
  EXPECT_FALSE(std::filesystem::exists(SaveFolder())) << "a load does not make the folder";
  // An ordered_json keeps insertion order, which is why "b" stands before "a" in the text compared
  // below; a plain json object would sort its keys.
  nlohmann::ordered_json data{{"dataVersion", 0}, {"b", 2}, {"a", 1}};
  ASSERT_TRUE(files->Save("Thing", data));
  StoredFile read = files->Load("Thing");
  ASSERT_EQ(read.state, StoredFile::State::Read);
  EXPECT_EQ(read.json["a"], 1);
  EXPECT_EQ(ReadFile(PathOf("Thing")), "{\"dataVersion\":0,\"b\":2,\"a\":1}");
}

struct SecondsCase {
  const char* name;
  std::chrono::system_clock::time_point date;
  double modifier;
  double seconds;
};

// Tests list their case by name.
inline void PrintTo(const SecondsCase& c, std::ostream* os) {
  *os << c.name;
}

class SUtilsSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(SUtilsSeconds, CountFromTheYearOne) {
  // Near 6.2e10 neighbouring doubles lie about 7.6 microseconds apart, and EXPECT_DOUBLE_EQ
  // accepts four such steps.
  EXPECT_DOUBLE_EQ(SUtils::GetSeconds(GetParam().date, GetParam().modifier), GetParam().seconds);
}

using std::chrono::sys_days;
using namespace std::chrono_literals;
// The expected sums build on 62135596800, the seconds from year 1 to 1970. 2000 adds 946684800 and
// gives 63082281600; the last day of 1969 takes off 86400 and gives 62135510400.
INSTANTIATE_TEST_SUITE_P(
    Dates, SUtilsSeconds,
    ::testing::Values(
        SecondsCase{"UnixEpoch", std::chrono::system_clock::time_point{}, 0, 62135596800.0},
        SecondsCase{"WithModifier", std::chrono::system_clock::time_point{}, -0.5, 62135596799.5},
        SecondsCase{"Year2000", sys_days{std::chrono::year{2000} / 1 / 1}, 0, 63082281600.0},
        SecondsCase{"TenthOfASecond", std::chrono::system_clock::time_point{} + 100ms, 0, 62135596800.1},
        SecondsCase{"BelowATick", std::chrono::system_clock::time_point{} + 50ns, 0, 62135596800.0},
        SecondsCase{"BeforeTheEpoch", sys_days{std::chrono::year{1969} / 12 / 31}, 0, 62135510400.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
