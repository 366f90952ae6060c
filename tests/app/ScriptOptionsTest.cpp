// The `option` lines a script (a recording) carries, and how they meet the command line.

#include "app/ScriptOptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Parses the script text and lays its options under those of the command line. A bad option line
// throws ScriptError before any merging starts.
Options Merge(const std::vector<std::string_view>& commandLine, const std::string& script) {
  return WithScriptOptions(commandLine, ParseScriptFile(script, "rec.txt").options);
}

TEST(ScriptOptionsTest, OptionLinesComeBeforeTheCommandsAndKeepTheirValueVerbatim) {
  const ScriptFile file = ParseScriptFile(
      "# recorded\n"
      "option --seed 7\n"
      "option\t--set GameData.teamName=\"MY  TEAM\"\n"
      "option --remote level_length=3 # kept\n"
      "at 0 press 0.5 0.5\n",
      "rec.txt");
  ASSERT_EQ(file.options.size(), 3u);
  EXPECT_EQ(file.options[0].name, "--seed");
  EXPECT_EQ(file.options[0].value, "7");
  EXPECT_EQ(file.options[0].line, 2);
  // The two spaces inside the quotes survive, so the value is not split into words and joined
  // again.
  EXPECT_EQ(file.options[1].value, "GameData.teamName=\"MY  TEAM\"");
  // A # starts a comment on a line of its own, but inside an option's value it is plain text.
  EXPECT_EQ(file.options[2].value, "level_length=3 # kept");
  ASSERT_EQ(file.commands.size(), 1u);
  // ParseScript returns the commands only, so the option line adds nothing to the size.
  EXPECT_EQ(ParseScript("option --seed 7\nat 1 quit", "rec.txt").size(), 1u);
}

// Covers bad form, options that a script may not set, and values that the option's own parser
// refuses.
TEST(ScriptOptionsTest, BadOptionLinesNameTheLineAndTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 0 back\noption --seed 7", "option lines come before the first command"},
      {"option", "needs an option's name and its value"},
      {"option --seed", "option --seed needs a value"},
      {"option --data-dir /tmp/elsewhere", "not '--data-dir'"},
      {"option --trace /etc/passwd", "not '--trace'"},
      {"option --record other.txt", "not '--record'"},
      {"option --autoplay 3", "not '--autoplay'"},
      {"option --headless on", "not '--headless'"},
      {"option --seed seven", "--seed: needs a whole number"},
      {"option --size 10 x 10", "--size: needs WIDTHxHEIGHT"},
      {"option --ads maybe", "--ads: needs ready, none or decline"},
      {"option --set GameData.speed=fast", "not valid JSON"},
      {"option --seed 1\noption --seed 2", "option --seed is given twice"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    try {
      ParseScriptFile(text, "rec.txt");
      ADD_FAILURE() << "accepted, expected: " << reason;
    } catch (const ScriptError& e) {
      EXPECT_NE(e.Reason().find(reason), std::string::npos) << e.what();
      EXPECT_EQ(e.Line(), text.find('\n') == std::string::npos ? 1 : 2);
    }
  }
  // Repeating --set is allowed, unlike --seed, and both entries are kept.
  EXPECT_EQ(ParseScriptFile("option --set A.b=1\noption --set A.b=2", "rec.txt").options.size(), 2u);
}

// Single-valued options are replaced by the command line, while --set and --remote entries from
// both sources are kept.
TEST(ScriptOptionsTest, TheCommandLineHasTheLastWord) {
  const std::string script =
      "option --seed 7\noption --size 270x480\noption --ads decline\n"
      "option --set GameData.a=1\noption --remote k=script\n";
  const Options alone = Merge({"--headless"}, script);
  EXPECT_TRUE(alone.headless);
  EXPECT_EQ(alone.seed, 7u);
  EXPECT_EQ(alone.width, 270);
  EXPECT_EQ(alone.ads, AdsMode::Decline);

  const Options given =
      Merge({"--seed", "9", "--ads=ready", "--set", "GameData.a=2", "--remote", "k=line"}, script);
  EXPECT_EQ(given.seed, 9u);
  EXPECT_EQ(given.height, 480);  // not given: the script's
  EXPECT_EQ(given.ads, AdsMode::Ready);
  ASSERT_EQ(given.sets.size(), 2u);  // the script's first, so the command line's applies last
  EXPECT_EQ(given.sets[0].value, 1);
  EXPECT_EQ(given.sets[1].value, 2);
  // The same key stays in the list twice, the script's entry first.
  const std::vector<std::pair<std::string, std::string>> remotes = {{"k", "script"}, {"k", "line"}};
  EXPECT_EQ(given.remotes, remotes);
}

// Writes a session's options as script lines and reads them back with an empty command line, so
// what is read can come only from the script or the defaults.
TEST(ScriptOptionsTest, RecordedOptionsReadBackAsTheSameSession) {
  Options session;
  session.seed = 123456789012345ull;
  session.width = 300;
  session.height = 533;
  session.ads = AdsMode::None;
  // A space and a # would be damaged if the value were split or cut at a comment.
  session.sets.push_back({"GameData", "teamName", "MY # TEAM"});
  session.sets.push_back({"GameCore", "weights", nlohmann::json::array({1.5, 2})});
  // The spaces around the 4 must survive, so values cannot be trimmed on the way.
  session.remotes.emplace_back("level_length", " 4 ");
  std::string script;
  for (const ScriptOption& option : OptionsToRecord(session))
    script += "option " + option.name + " " + option.value + "\n";
  const Options read = Merge({}, script);
  EXPECT_EQ(read.seed, session.seed);
  EXPECT_EQ(read.width, 300);
  EXPECT_EQ(read.height, 533);
  EXPECT_EQ(read.ads, AdsMode::None);
  ASSERT_EQ(read.sets.size(), 2u);
  EXPECT_EQ(read.sets[0].value, "MY # TEAM");
  EXPECT_EQ(read.sets[1].value, session.sets[1].value);
  EXPECT_EQ(read.remotes, session.remotes);

  // An option takes exactly one line, and a line break inside its value would split it in two.
  // OptionsToRecord therefore throws instead of returning something that cannot be read back.
  session.remotes.emplace_back("note", "two\nlines");
  EXPECT_THROW(OptionsToRecord(session), OptionsError);
}

}  // namespace
}  // namespace app
