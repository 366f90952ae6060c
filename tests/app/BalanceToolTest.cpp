// The difficulty report: its command line, the level templates it plays, one trial of a level, and
// what it writes.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/BalanceTool.hpp"
#include "support/TestPaths.hpp"

namespace {

using app::BalanceTool;

// One command line and what Parse must make of it. `trials` also picks the branch of the test: a
// count of 0 is itself refused, so 0 is free to mean that no settings come back. Accepted cases
// leave `error` as "", since it is not looked at for them.
struct ParseCase {
  const char* name;
  std::vector<std::string_view> args;
  int trials;          // 0: refused
  const char* error;   // part of the message when refused
};

// Lets gtest show a failing case by its name instead of dumping the bytes of the struct.
inline void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class BalanceArgs : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BalanceArgs, AreReadOrRefusedWithWhy) {
  const ParseCase& c = GetParam();
  std::string error;
  auto settings = BalanceTool::Parse(c.args, "data", error);
  // A refused case has to return here: its settings are empty, and the checks further down
  // dereference them.
  if (c.trials == 0) {
    EXPECT_FALSE(settings.has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->trials, c.trials);
}

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceArgs,
    ::testing::Values(ParseCase{"Count", {"--balance", "5"}, 5, ""},
                      ParseCase{"WithFiles", {"--balance", "3", "--csv", "x.csv", "--plot", "x.png"}, 3, ""},
                      ParseCase{"NoCount", {"--balance"}, 0, "needs a number of trials"},
                      ParseCase{"Zero", {"--balance", "0"}, 0, "from 1 to 10000"},
                      ParseCase{"NotANumber", {"--balance", "many"}, 0, "'many'"},
                      ParseCase{"Stray", {"--balance", "2", "--frames", "9"}, 0, "unexpected '--frames'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list has to come in level order, as index i is expected to hold level i + 1. Five easy
// templates fill levels 1 to 5, so index 5 is field_01 at level 6 and the last, index 14, is
// field_10 at level 15. Scoring starts at level 11, which is index 10.
TEST(BalanceTemplates, EveryShippedTemplateIsPlayedAtTheLevelThatPicksIt) {
  const auto templates = BalanceTool::Templates(test_support::DataFolder());
  ASSERT_EQ(templates.size(), 15u);
  EXPECT_EQ(templates.front().file, "levels/easy_01.json");
  EXPECT_EQ(templates[5].file, "levels/field_01.json");
  EXPECT_EQ(templates.back().file, "levels/field_10.json");
  for (size_t i = 0; i < templates.size(); ++i) {
    EXPECT_EQ(templates[i].level, static_cast<int>(i) + 1) << templates[i].file;
    EXPECT_EQ(templates[i].scoring, templates[i].level >= 11) << templates[i].file;
  }
}

// Seconds are compared exactly, with no tolerance, so any source of chance or time outside the
// seed would break this.
TEST(BalanceTrial, AFirstTryEndsItsLevelAndPlaysTheSameForTheSameSeed) {
  const app::LevelTemplate level{"levels/field_06.json", 11, true};
  const app::TrialResult first = app::PlayTrial(test_support::DataFolder(), level, 3);
  const app::TrialResult again = app::PlayTrial(test_support::DataFolder(), level, 3);
  ASSERT_TRUE(first.ended) << "the bot's level came to no end";
  EXPECT_GT(first.throws, 0);
  EXPECT_GT(first.seconds, 1.0);
  EXPECT_EQ(first.passed, again.passed);
  EXPECT_EQ(first.throws, again.throws);
  EXPECT_EQ(first.nearMisses, again.nearMisses);
  EXPECT_EQ(first.seconds, again.seconds) << "a fresh data folder each time: nothing carried over";
}

TEST(BalanceReport, TheTableAndTheCsvCarryEveryRow) {
  // After the template come the trials, the passes and the means of throws, near misses, hammers
  // and seconds. 3 passes in 4 trials give 75 % in the table and 0.75 in the CSV.
  app::TemplateBalance easy{{"levels/easy_01.json", 1, false}, 4, 3, 5.5, 1.25, 0.5, 7.0};
  app::TemplateBalance hard{{"levels/field_05.json", 10, false}, 4, 0, 2.0, 0.0, 0.0, 3.5};
  std::ostringstream table, csv;
  BalanceTool::PrintTable({easy, hard}, table);
  BalanceTool::WriteCsv({easy, hard}, csv);
  EXPECT_NE(table.str().find("levels/easy_01.json"), std::string::npos);
  EXPECT_NE(table.str().find("75 %"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("0 %"), std::string::npos) << table.str();
  // Compared as a whole, so the column order, scoring as 0 or 1, and 7.0 written as 7 are all
  // fixed here.
  EXPECT_EQ(csv.str(),
            "template,level,scoring,trials,first_try_pass_rate,mean_throws,mean_near_misses,mean_hammers,"
            "mean_seconds\n"
            "levels/easy_01.json,1,0,4,0.75,5.5,1.25,0.5,7\n"
            "levels/field_05.json,10,0,4,0,2,0,0,3.5\n");
}

TEST(BalanceReport, APlotWithoutAChartWriterIsRefusedBeforeAnyPlay) {
  BalanceTool::Settings settings;
  settings.assets = test_support::DataFolder();
  settings.plot = "chart.png";
  std::ostringstream out, err;
  // The empty last argument leaves Run without a chart writer. Nothing in `out` shows that it
  // stopped before reporting.
  EXPECT_EQ(BalanceTool::Run(settings, out, err, {}), 2);
  EXPECT_NE(err.str().find("draws no charts"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
