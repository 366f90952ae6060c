/*
 * Runs tables of command lines through the option parser and checks what comes back. An accepted
 * row holds an edit that turns default options into the expected ones, and the two are compared
 * field by field. A refused row holds a piece of the message that the thrown OptionsError must
 * contain. Both loops catch that exception inside the row, so one wrong row is reported and the
 * rest still run. Further tests cover the argc/argv entry point, the promise that parsing leaves
 * the disk alone, and the match between usage text and parser. The tests share no state and can
 * run in any order.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

// Lets a test write a command line as a braced list without the program name. The views only
// borrow their text, so a temporary string built in the argument list is good until the end of the
// calling statement and no longer.
Options Parse(const std::vector<std::string_view>& args) {
  return ParseOptions(std::span(args));
}

// Compares member by member so that a failure names the field that differs. A field of Options
// that has no line here is not checked by the accepted table, so a new option needs a line here as
// well as a row there.
void ExpectSameOptions(const Options& actual, const Options& expected) {
  EXPECT_EQ(actual.headless, expected.headless);
  EXPECT_EQ(actual.assets, expected.assets);
  EXPECT_EQ(actual.dataDir, expected.dataDir);
  EXPECT_EQ(actual.script, expected.script);
  EXPECT_EQ(actual.screenshot, expected.screenshot);
  EXPECT_EQ(actual.seed, expected.seed);
  EXPECT_EQ(actual.seedGiven, expected.seedGiven);
  EXPECT_EQ(actual.frames, expected.frames);
  // Compared exactly, with no tolerance. That holds because the text and the literal in the table
  // denote the same double, as with 2.5 or 1.5e14.
  EXPECT_EQ(actual.seconds, expected.seconds);
  EXPECT_EQ(actual.autoplay, expected.autoplay);
  EXPECT_EQ(actual.trace, expected.trace);
  // Fatal on purpose: the loop below indexes both lists by the length of the actual one. A
  // mismatch leaves only this helper, so the fields after it go unchecked for that row and the
  // caller moves on to the next.
  ASSERT_EQ(actual.sets.size(), expected.sets.size());
  for (size_t i = 0; i < actual.sets.size(); ++i) {
    EXPECT_EQ(actual.sets[i].component, expected.sets[i].component) << "--set #" << i;
    EXPECT_EQ(actual.sets[i].field, expected.sets[i].field) << "--set #" << i;
    EXPECT_EQ(actual.sets[i].value, expected.sets[i].value) << "--set #" << i;
  }
  EXPECT_EQ(actual.remotes, expected.remotes);
  EXPECT_EQ(actual.ads, expected.ads);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.help, expected.help);
}

// One command line that must parse. The views point at string literals, which outlive the table.
struct Accepted {
  std::vector<std::string_view> args;
  std::function<void(Options&)> expect;  // turns the default options into the expected ones
};

// The expected value starts from default options, so a row also proves that its option changes
// nothing else. The row with --headless before --help expects help alone, which means that options
// read before --help are not kept in the result.
TEST(OptionsTest, AcceptsEveryOptionInBothForms) {
  const std::vector<Accepted> cases = {
      {{}, [](Options&) {}},
      {{"--headless"}, [](Options& o) { o.headless = true; }},
      {{"--assets", "data"}, [](Options& o) { o.assets = "data"; }},
      {{"--assets=/a b/data"}, [](Options& o) { o.assets = "/a b/data"; }},
      {{"--data-dir", "/tmp/save"}, [](Options& o) { o.dataDir = "/tmp/save"; }},
      {{"--data-dir=/tmp/x=y"}, [](Options& o) { o.dataDir = "/tmp/x=y"; }},
      {{"--script", "s.txt"}, [](Options& o) { o.script = "s.txt"; }},
      {{"--seed", "42"},
       [](Options& o) {
         o.seed = 42;
         o.seedGiven = true;
       }},
      {{"--seed=18446744073709551615"},
       [](Options& o) {
         // The largest 64-bit unsigned value, 2^64 - 1. One more, ending in 616, is in the refused
         // table as too large. The ull suffix is needed because the number does not fit a signed
         // type.
         o.seed = 18446744073709551615ull;
         o.seedGiven = true;
       }},
      {{"--seed", "1"},  // the default value given explicitly still counts as given
       [](Options& o) { o.seedGiven = true; }},
      {{"--frames", "0"}, [](Options& o) { o.frames = 0; }},
      {{"--frames=600"}, [](Options& o) { o.frames = 600; }},
      {{"--seconds", "2.5"}, [](Options& o) { o.seconds = 2.5; }},
      {{"--seconds=10"}, [](Options& o) { o.seconds = 10.0; }},
      {{"--frames", "9007199254740992"}, [](Options& o) { o.frames = kMaxFrames; }},
      {{"--seconds", "1.5e14"}, [](Options& o) { o.seconds = 1.5e14; }},
      {{"--autoplay", "3"}, [](Options& o) { o.autoplay = 3; }},
      {{"--trace", "-"}, [](Options& o) { o.trace = "-"; }},
      {{"--trace=out/trace.jsonl"}, [](Options& o) { o.trace = "out/trace.jsonl"; }},
      {{"--set", "GameData.pointsToWin=5"},
       [](Options& o) {
         // The text after the equals sign is read as JSON, so the expected value is the number 5
         // and not the string "5".
         o.sets.push_back({"GameData", "pointsToWin", 5});
       }},
      {{"--set=GameInput.limit=2.5e2", "--set", "GameData.PlayerTeamName=\"A=B #1\""},
       [](Options& o) {
         // The JSON library compares numbers by value across integer and floating types, so this
         // checks that 2.5e2 means 250 but not which number type holds it.
         o.sets.push_back({"GameInput", "limit", 250.0});
         // The argument splits at its first equals sign: GameData.PlayerTeamName on the left and
         // the quoted string on the right, where the second equals sign, the space and the # stay
         // part of the value.
         o.sets.push_back({"GameData", "PlayerTeamName", "A=B #1"});
       }},
      {{"--set", "UI_Shop.prices=[1, 2, {\"a\": null}]"},
       [](Options& o) {
         // Compared as parsed JSON, so the different spacing in the two texts does not matter.
         o.sets.push_back({"UI_Shop", "prices", nlohmann::json::parse(R"([1,2,{"a":null}])")});
       }},
      {{"--remote", "InterstitalAB=1", "--remote=nothanksDelay=", "--remote", "k=a=b"},
       [](Options& o) {
         // The entries keep the order they were given in. Each splits at its first equals sign, so
         // k=a=b gives the key k and the value a=b. An empty value is allowed here, while --set
         // refuses one because empty text is not JSON.
         o.remotes = {{"InterstitalAB", "1"}, {"nothanksDelay", ""}, {"k", "a=b"}};
       }},
      {{"--ads", "none"}, [](Options& o) { o.ads = AdsMode::None; }},
      {{"--ads=decline"}, [](Options& o) { o.ads = AdsMode::Decline; }},
      {{"--ads", "ready"}, [](Options& o) { o.ads = AdsMode::Ready; }},
      {{"--size", "1080x1920"},
       [](Options& o) {
         o.width = 1080;
         o.height = 1920;
       }},
      {{"--size=1x8192"},
       [](Options& o) {
         // Both ends of the allowed range in one row. The refused table has their neighbours, 0
         // and 8193.
         o.width = 1;
         o.height = 8192;
       }},
      {{"--screenshot", "shot.png", "--frames", "5"},
       [](Options& o) {
         // A screenshot is accepted only together with --frames, so the row has to give both. The
         // refused table covers it alone, with --seconds and with --headless.
         o.screenshot = "shot.png";
         o.frames = 5;
       }},
      {{"--help"}, [](Options& o) { o.help = true; }},
      {{"-h"}, [](Options& o) { o.help = true; }},
      // Help ends parsing: whatever follows it is not looked at.
      {{"--headless", "--help", "--bogus", "--frames", "x"}, [](Options& o) { o.help = true; }},
      {{"--headless", "--seed", "7", "--seconds", "1.5", "--autoplay", "2", "--trace", "-", "--ads",
        "decline"},
       [](Options& o) {
         o.headless = true;
         o.seed = 7;
         o.seedGiven = true;
         o.seconds = 1.5;
         o.autoplay = 2;
         o.trace = "-";
         o.ads = AdsMode::Decline;
       }},
  };
  for (const Accepted& c : cases) {
    std::string line;
    for (auto a : c.args) line += std::string(a) + " ";
    // Adds the command line to failures reported until the end of this loop pass, including those
    // raised inside ExpectSameOptions.
    SCOPED_TRACE("command line: " + line);
    Options expected;
    c.expect(expected);
    try {
      ExpectSameOptions(Parse(c.args), expected);
    } catch (const OptionsError& e) {
      // Not fatal, so the remaining rows still run. Only OptionsError is caught: an exception of
      // another type would end the whole test.
      ADD_FAILURE() << "refused: " << e.what();
    }
  }
}

struct Refused {
  std::vector<std::string_view> args;
  // Has to appear somewhere in the message. Rows with a long part pin the wording and the quoted
  // argument, while rows with a short one pin just the option and the kind of complaint.
  std::string_view messagePart;
};

// Several rows sit just past a limit that the accepted table just meets. At 60 frames a second,
// 1.5e14 s is 9.0e15 frames, under the limit of 9007199254740992, while 1.6e14 s is 9.6e15 and
// over it. The --frames and --seconds pair is tried in both orders and must give the same message,
// which names --seconds.
TEST(OptionsTest, RefusesBadCommandLinesWithAClearMessage) {
  const std::vector<Refused> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--"}, "unknown option '--'"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--help=1"}, "unknown option '--help'"},
      {{"--seed"}, "--seed: needs a value"},
      {{"--seed="}, "--seed: needs a value"},
      {{"--assets", "--headless"}, "--assets: needs a value"},
      {{"--trace"}, "--trace: needs a value"},
      {{"--seed", "abc"}, "--seed: needs a whole number of 0 or more, not 'abc'"},
      {{"--seed", "-1"}, "--seed: needs a whole number"},
      {{"--seed", "+1"}, "--seed: needs a whole number"},
      {{"--seed", "1.5"}, "--seed: needs a whole number"},
      {{"--seed", " 1"}, "--seed: needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large"},
      {{"--frames", "-5"}, "--frames: needs a whole number of 0 or more, not '-5'"},
      {{"--frames", "10x"}, "--frames: needs a whole number"},
      {{"--frames", "1e3"}, "--frames: needs a whole number"},
      {{"--frames", "9007199254740993"}, "--frames: '9007199254740993' is more than 9007199254740992 frames"},
      {{"--autoplay", "-1"}, "--autoplay: needs a whole number"},
      {{"--autoplay", "two"}, "--autoplay: needs a whole number"},
      {{"--autoplay", "99999999999"}, "--autoplay: '99999999999' is too large"},
      {{"--seconds", "-0.5"}, "--seconds: needs a number of seconds of 0 or more, not '-0.5'"},
      {{"--seconds", "-0"}, "--seconds: needs a number of seconds"},
      {{"--seconds", "soon"}, "--seconds: needs a number of seconds"},
      {{"--seconds", "inf"}, "--seconds: needs a number of seconds"},
      {{"--seconds", "nan"}, "--seconds: needs a number of seconds"},
      {{"--seconds", "2s"}, "--seconds: needs a number of seconds"},
      // More frames than a run can count: 2e17 s would wrap round to 0 frames.
      {{"--seconds", "2e17"}, "--seconds: '2e17' is more than the longest run"},
      {{"--seconds", "1.6e14"}, "--seconds: '1.6e14' is more than the longest run"},
      {{"--frames", "10", "--seconds", "1"}, "--seconds: cannot be given with --frames"},
      {{"--seconds=1", "--frames=10"}, "--seconds: cannot be given with --frames"},
      {{"--size", "540"}, "--size: needs WIDTHxHEIGHT with each from 1 to 8192, not '540'"},
      {{"--size", "0x960"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "540x8193"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "-540x960"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "540x"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "x960"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "540x960x2"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "540.5x960"}, "--size: needs WIDTHxHEIGHT"},
      {{"--size", "10X10"}, "--size: needs WIDTHxHEIGHT"},
      {{"--ads", "sometimes"}, "--ads: needs ready, none or decline, not 'sometimes'"},
      {{"--ads", "Ready"}, "--ads: needs ready, none or decline"},
      {{"--set", "GameData=5"}, "--set: needs Component.field=JSON, not 'GameData=5'"},
      {{"--set", "GameData.pointsToWin"}, "--set: needs Component.field=JSON"},
      {{"--set", ".pointsToWin=5"}, "--set: needs Component.field=JSON"},
      {{"--set", "GameData.=5"}, "--set: needs Component.field=JSON"},
      {{"--set", "Game Data.x=5"}, "--set: needs Component.field=JSON"},
      {{"--set", "GameData.a.b=5"}, "--set: needs Component.field=JSON"},
      {{"--set", "1Game.x=5"}, "--set: needs Component.field=JSON"},
      {{"--set", "GameData.PlayerTeamName=MY TEAM"},
       "--set: the value of GameData.PlayerTeamName is not valid JSON: 'MY TEAM'"},
      {{"--set", "GameData.pointsToWin="}, "is not valid JSON"},
      {{"--set", "GameData.list=[1,2"}, "is not valid JSON"},
      {{"--set", "GameData.n=5 6"}, "is not valid JSON"},
      {{"--remote", "InterstitalAB"}, "--remote: needs KEY=VALUE, not 'InterstitalAB'"},
      {{"--remote", "=1"}, "--remote: needs KEY=VALUE"},
      {{"--screenshot", "a.png"}, "--screenshot: needs --frames N"},
      {{"--screenshot", "a.png", "--seconds", "1"}, "--screenshot: needs --frames N"},
      {{"--screenshot", "a.png", "--frames", "3", "--headless"}, "--screenshot: needs the window"},
      {{"--seed", "1", "--seed", "2"}, "--seed: is given twice"},
      {{"--headless", "--headless"}, "--headless: is given twice"},
      {{"--trace=-", "--trace", "b"}, "--trace: is given twice"},
      // An error before --help is still an error.
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Refused& c : cases) {
    std::string line;
    for (auto a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE("command line: " + line);
    try {
      Parse(c.args);
      // Reached only when Parse returns normally. It records the failure without throwing, so the
      // handler below does not run for it.
      ADD_FAILURE() << "accepted, expected: " << c.messagePart;
    } catch (const OptionsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << "message: " << e.what();
    }
  }
}

// Neither array ends with a null pointer, so the overload must stop at the count it is given. That
// count includes the program name: 4 for three real arguments.
TEST(OptionsTest, ArgvOverloadSkipsTheProgramName) {
  const char* argv[] = {"throwline", "--headless", "--frames", "3"};
  const Options options = ParseOptions(4, argv);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 3);
  // The temporary array lives until the end of the statement that makes the call, so the pointer
  // from data() is valid throughout parsing.
  EXPECT_THROW(ParseOptions(2, std::array<const char*, 2>{"throwline", "--nope"}.data()), OptionsError);
}

TEST(OptionsTest, ParsingTouchesNoFile) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto root =
      std::filesystem::temp_directory_path() / ("throwline-options-untouched-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, which would make the last check
  // fail. A path that does not exist is not an error here.
  std::filesystem::remove_all(root);
  // Kept in named strings because Parse takes views, and because dataDir is compared again after
  // the call.
  const std::string dataDir = (root / "data").string();
  const std::string script = (root / "missing-script.txt").string();
  const std::string trace = (root / "trace.jsonl").string();
  const std::string shot = (root / "shot.png").string();
  // Names a path for each of five options at once. The script does not exist, yet the line is
  // accepted, since its file is not opened during parsing.
  const Options good = Parse({"--data-dir", dataDir, "--script", script, "--trace", trace, "--frames", "1",
                              "--screenshot", shot, "--assets", (root / "assets").string()});
  EXPECT_EQ(good.dataDir, dataDir);
  // The refusal comes after two paths have been read, so this covers the error route as well.
  EXPECT_THROW(Parse({"--data-dir", dataDir, "--trace", trace, "--bogus"}), OptionsError);
  // Checking the root is enough: nothing could have been created below it without creating it too.
  EXPECT_FALSE(std::filesystem::exists(root));
}

// Checks both directions: listed options must be in the usage text, and options shown there must
// be known to the parser.
TEST(OptionsTest, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (std::string_view option :
       {"--headless", "--assets", "--data-dir", "--seed", "--frames", "--seconds", "--script", "--autoplay",
        "--trace", "--set", "--remote", "--ads", "--screenshot", "--size", "--help", "-h"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Every option the usage text shows is one the parser knows.
  size_t pos = 0;
  // Finds options by the two spaces in front of them. For "  --seed N" found at 0, start is 2, end
  // is 8 and the option is "--seed". If no space or newline follows, end is npos: substr takes the
  // rest, and the next search from npos ends the loop.
  while ((pos = usage.find("  --", pos)) != std::string::npos) {
    const size_t start = pos + 2;
    const size_t end = usage.find_first_of(" \n", start);
    const std::string option = usage.substr(start, end - start);
    pos = end;
    if (option == "--help") continue;
    try {
      // The option is given without a value, so a refusal such as "needs a value" is expected and
      // fine. Only "unknown option" counts as a failure.
      Parse({option});
    } catch (const OptionsError& e) {
      EXPECT_EQ(std::string(e.what()).find("unknown option"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace app
