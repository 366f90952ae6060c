// The word list's parsing and its hand-over from the background thread. This file needs only the
// standard library and ForbiddenWords, so that scripts/tsan-test builds it under ThreadSanitizer.

#include "ui/ForbiddenWords.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::ForbiddenWords;
using Words = std::vector<std::string>;

struct ParseCase {
  const char* name;
  std::string text;
  Words words;
};

// Tests list their case by name.
inline void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheNonEmptyLowerCasedWordsBetweenSeparators) {
  EXPECT_EQ(ForbiddenWords::Parse(GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    testing::Values(ParseCase{"Plain", "坏词、bad、更坏", {"坏词", "bad", "更坏"}},
                    ParseCase{"DoubleAndTrailingSeparators", "a、、b、", {"a", "b"}},
                    ParseCase{"UpperCaseIsLowered", "BaD、ÄB", {"bad", "Äb"}},
                    ParseCase{"LineBreaksAndSpacesAreTrimmed", " 坏词 \r\n、\n bad\n", {"坏词", "bad"}},
                    ParseCase{"EmptyText", "", {}}, ParseCase{"OnlySeparators", "、、", {}},
                    ParseCase{"CommaIsNoSeparator", "a,b", {"a,b"}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ForbiddenWordsTest, FindsAWordAsAnExactSubstringOnceReady) {
  ForbiddenWords words;
  EXPECT_FALSE(words.Contains("坏词"));  // not started: nothing is known yet
  words.StartParsing("坏词、bad");
  words.WaitUntilReady();
  ASSERT_TRUE(words.Ready());
  EXPECT_TRUE(words.Contains("一个坏词队"));
  EXPECT_TRUE(words.Contains("so bad"));
  EXPECT_FALSE(words.Contains("BAD"));  // the comparison is exact
  EXPECT_FALSE(words.Contains("坏a词"));
  EXPECT_FALSE(words.Contains(""));
}

TEST(ForbiddenWordsTest, ParsesOnceWhateverIsAskedLater) {
  ForbiddenWords words;
  words.StartParsing("first");
  words.StartParsing("second");
  words.WaitUntilReady();
  EXPECT_EQ(words.Words(), Words{"first"});
}

// A long list, so that the readers below really run while the worker parses.
std::string LongList() {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "word" + std::to_string(i) + "、";
  return text + "target";
}

TEST(ForbiddenWordsTest, ReadersDuringTheParseSeeNothingOrTheWholeList) {
  ForbiddenWords words;
  words.StartParsing(LongList());
  // Before the hand-over a reader finds nothing, never half a list (the sanitizer build checks that no
  // read races the worker's writes).
  bool halfSeen = false;
  while (!words.Ready()) {
    const size_t seen = words.Words().size();
    halfSeen |= seen != 0 && seen != 200001u;
    halfSeen |= words.Contains("target") && !words.Ready();
  }
  EXPECT_FALSE(halfSeen);
  EXPECT_TRUE(words.Contains("my target"));
  EXPECT_EQ(words.Words().size(), 200001u);
}

TEST(ForbiddenWordsTest, GoingAwayWhileParsingWaitsForTheWorker) {
  auto words = std::make_unique<ForbiddenWords>();
  words->StartParsing(LongList());
  words.reset();  // joins: no thread is left writing to a freed list (the sanitizers would tell)
}

}  // namespace
