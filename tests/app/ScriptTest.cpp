/*
 * Takes play scripts from text to effect: parsing lines into timed commands, loading that text
 * from a file, releasing the commands as a clock advances and turning some of them into pointer
 * and back-key input. ParseScript and LoadScript both yield a list of commands and both report
 * trouble as a ScriptError with file, line and reason. The list then goes into a ScriptPlayer,
 * whose Run passes what is due to a callback, or command by command into FeedInput. Input fed that
 * way is read after the next BeginFrame, so those checks feed first, begin a frame and then look.
 */
#include "app/Script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ScriptPlayer.hpp"
#include "platform/input/Input.hpp"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Comments, blank lines, tabs, leading blanks, a carriage return and a last line without a newline
// are mixed in between the commands, so the expected list also shows that none of them adds a
// command or ends up in an argument.
TEST(ScriptTest, ParsesEveryCommand) {
  const std::string text =
      "# a whole-line comment\n"
      "\n"
      "at 0 press 0.5 0.25\n"
      "  at 0.5\tmove 0 1   # after the arguments\n"
      "at 0.5 release\r\n"
      "at 1 button NextLevelButtonPressed\n"
      "   \t \n"
      "at 2 type MY TEAM\n"
      "at 2.25 back\n"
      "at 3 reward true\n"
      "at 3 reward false\n"
      "at 1e1 quit";  // no newline at the end
  const auto commands = ParseScript(text, "all.txt");
  ASSERT_EQ(commands.size(), 9u);
  struct Expected {
    double at;
    Kind kind;
    float x, y;
    std::string text;
    bool reward;
    int line;
  };
  const std::vector<Expected> expected = {
      {0, Kind::Press, 0.5f, 0.25f, "", false, 3},
      {0.5, Kind::Move, 0, 1, "", false, 4},
      {0.5, Kind::Release, 0, 0, "", false, 5},
      {1, Kind::Button, 0, 0, "NextLevelButtonPressed", false, 6},
      {2, Kind::Type, 0, 0, "MY TEAM", false, 8},
      {2.25, Kind::Back, 0, 0, "", false, 9},
      {3, Kind::Reward, 0, 0, "", true, 10},
      {3, Kind::Reward, 0, 0, "", false, 11},
      {10, Kind::Quit, 0, 0, "", false, 12},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("command " + std::to_string(i));
    // Plain equality is enough here, since 0.5, 0.25, 2.25 and the whole numbers have exact binary
    // forms.
    EXPECT_EQ(commands[i].at, expected[i].at);
    EXPECT_EQ(commands[i].kind, expected[i].kind);
    EXPECT_EQ(commands[i].x, expected[i].x);
    EXPECT_EQ(commands[i].y, expected[i].y);
    EXPECT_EQ(commands[i].text, expected[i].text);
    EXPECT_EQ(commands[i].reward, expected[i].reward);
    EXPECT_EQ(commands[i].line, expected[i].line);
  }
}

// For `type`, the blanks between the command word and the text are dropped and the rest is kept,
// with trailing blanks and '#' included. A carriage return at the end counts as part of the line
// ending, so it is left out of the text.
TEST(ScriptTest, TypeTakesTheRestOfTheLineVerbatim) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 1 type hello", "hello"},
      {"at 1 type   two  spaces inside  ", "two  spaces inside  "},
      {"at 1 type team #1 # not a comment", "team #1 # not a comment"},
      {"at 1 type #hash", "#hash"},
      {"at 1 type 冠军队 ü €", "冠军队 ü €"},
      {"at 1 type\tTabbed", "Tabbed"},
      {"at 1 type", ""},  // an empty name: types nothing, still ends the edit
      {"at 1 type   \r", ""},
  };
  for (const auto& [line, text] : cases) {
    SCOPED_TRACE(line);
    const auto commands = ParseScript(line, "t.txt");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, Kind::Type);
    EXPECT_EQ(commands[0].text, text);
  }
}

// A '#' opens a comment only where a new word would begin: at the start of a line, after leading
// blanks or after a blank between words. Inside a word it is an ordinary character, which is why
// `Next#1` survives whole.
TEST(ScriptTest, HashInsideAWordIsNotAComment) {
  EXPECT_EQ(ParseScript("at 1 button Next#1", "s").at(0).text, "Next#1");
  EXPECT_TRUE(ParseScript("#at 1 quit\n  # at 2 quit", "s").empty());
  EXPECT_EQ(ParseScript("at 1 quit #comment", "s").size(), 1u);
  EXPECT_THROW(ParseScript("at 1 quit#comment", "s"), ScriptError);  // the word is "quit#comment"
}

struct BadLine {
  std::string text;
  int line;
  // Only a part of the reason, looked up with find(), so a case can name just the piece that
  // matters to it.
  std::string reasonPart;
};

TEST(ScriptTest, BadLinesNameFileLineAndReason) {
  const std::vector<BadLine> cases = {
      {"at 1 jump", 1, "unknown command 'jump'"},
      {"at 1 Press 0.5 0.5", 1, "unknown command 'Press'"},
      {"press 0.5 0.5", 1, "a command line starts with 'at SECONDS', not 'press'"},
      {"At 1 quit", 1, "starts with 'at SECONDS'"},
      {"at", 1, "missing the time after 'at'"},
      {"at # 1 quit", 1, "missing the time after 'at'"},
      {"at 1", 1, "missing the command after 'at 1'"},
      {"at 1 # quit", 1, "missing the command after 'at 1'"},
      {"at soon quit", 1, "bad time 'soon': needs seconds of 0 or more"},
      {"at -1 quit", 1, "bad time '-1'"},
      {"at -0 quit", 1, "bad time '-0'"},
      {"at 1s quit", 1, "bad time '1s'"},
      {"at inf quit", 1, "bad time 'inf'"},
      {"at nan quit", 1, "bad time 'nan'"},
      {"at 1e300 quit", 1, "time '1e300' is later than the longest run"},
      {"at 1 press", 1, "press needs X and Y (from 0 to 1); X is missing"},
      {"at 1 press 0.5", 1, "press needs X and Y (from 0 to 1); Y is missing"},
      {"at 1 move 0.5 # 0.5", 1, "move needs X and Y (from 0 to 1); Y is missing"},
      {"at 1 press 0.5 0.5 0.5", 1, "unexpected '0.5' after the arguments of press"},
      {"at 1 press a 0.5", 1, "bad X 'a': needs a number from 0 to 1"},
      {"at 1 move 0.5 0.5x", 1, "bad Y '0.5x'"},
      {"at 1 move 0.5 nan", 1, "bad Y 'nan'"},
      {"at 1 press 1.5 0.5", 1, "X 1.5 is outside 0 to 1"},
      {"at 1 press 0.5 -0.1", 1, "Y -0.1 is outside 0 to 1"},
      {"at 1 move 0.5 1.0001", 1, "Y 1.0001 is outside 0 to 1"},
      {"at 1 press 0.5 0.5#x", 1, "bad Y '0.5#x'"},
      {"at 1 release now", 1, "unexpected 'now' after the arguments of release"},
      {"at 1 back 2", 1, "unexpected '2' after the arguments of back"},
      {"at 1 quit please", 1, "unexpected 'please' after the arguments of quit"},
      {"at 1 button", 1, "button needs the button handler's name"},
      {"at 1 button A B", 1, "unexpected 'B' after the arguments of button"},
      {"at 1 reward", 1, "reward needs true or false"},
      {"at 1 reward yes", 1, "reward needs true or false, not 'yes'"},
      {"at 1 reward True", 1, "reward needs true or false, not 'True'"},
      {"at 1 reward true false", 1, "unexpected 'false' after the arguments of reward"},
      {"at 1 type \xff\xfe", 1, "the text to type is not valid UTF-8"},
      {"at 1 type \xe6\x88", 1, "not valid UTF-8"},          // cut short
      {"at 1 type \xc0\xaf", 1, "not valid UTF-8"},          // overlong "/"
      {"at 1 type \xed\xa0\x80", 1, "not valid UTF-8"},      // a surrogate
      {"at 1 type \xf4\x90\x80\x80", 1, "not valid UTF-8"},  // above U+10FFFF
      {"# ok\nat 1 quit\n\nat 2 bogus\n", 4, "unknown command 'bogus'"},
      {"at 2 press 0.5 0.5\nat 1.5 release", 2, "time 1.5 is before the time 2 of line 1"},
      {"at 1 back\r\nat 3 back\r\n# c\r\nat 2.5 back\r\n", 4, "time 2.5 is before the time 3 of line 2"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseScript(c.text, "levels/bad.txt");
      // Reached only if the line was accepted. The failure is recorded without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "accepted, expected: " << c.reasonPart;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.File(), "levels/bad.txt");
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(e.Reason().find(c.reasonPart), std::string::npos) << "reason: " << e.Reason();
      // what() has to be put together from the same three parts that the accessors give, in the
      // form file:line: reason.
      EXPECT_EQ(std::string(e.what()), "levels/bad.txt:" + std::to_string(c.line) + ": " + e.Reason());
    }
  }
}

// Gives each test a real folder to write scripts into and removes it with its contents afterwards.
class ScriptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("throwline-script-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folder_ / name;
    // Binary mode writes the bytes as given, line endings included. The stream is a temporary that
    // closes at the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(ScriptFileTest, LoadsAFileAndNamesItInErrors) {
  const auto good = Write("good.txt", "at 0 press 0.1 0.2\nat 0.1 release\n");
  EXPECT_EQ(LoadScript(good).size(), 2u);
  // The unknown word stands on the second line, so the message has to carry the path as passed in,
  // then 2.
  const auto bad = Write("bad.txt", "at 0 press 0.1 0.2\nat 0.1 relase\n");
  try {
    LoadScript(bad);
    ADD_FAILURE() << "accepted a bad script";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), bad.string() + ":2: unknown command 'relase'");
  }
  // A file without a single byte is a valid script with no commands, not an error.
  EXPECT_TRUE(LoadScript(Write("empty.txt", "")).empty());
}

TEST_F(ScriptFileTest, UnreadableFileIsAnError) {
  // The folder itself is the second case: it exists, so a check for existence alone would let it
  // through.
  for (const auto& path : {folder_ / "missing.txt", folder_}) {
    SCOPED_TRACE(path.string());
    try {
      LoadScript(path);
      ADD_FAILURE() << "loaded something that is not a readable file";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.File(), path.string());
      EXPECT_EQ(e.Line(), 0);
      // rfind with position 0 tests only the start of the string. The path must be followed
      // directly by a colon and a blank, so the 0 is not printed as a line number.
      EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": ", 0), 0u) << e.what();
    }
  }
}

// Only regular files are scripts: a device would be read without end and a FIFO would block the
// start for ever.
TEST_F(ScriptFileTest, DevicesFifosAndOversizedFilesAreRefusedWithoutReadingThem) {
  const auto fifo = folder_ / "fifo";
  // Nothing ever opens this FIFO for writing, so a loader that opened it for plain reading would
  // hang here instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string comment = "# " + std::string(98, '-') + "\n";  // 100 bytes
  // Adds comment lines until the text is just past kMaxScriptBytes. It would parse to an empty
  // script, so the size is the only ground for refusing it.
  const auto large = Write("large.txt", [&] {
    std::string text;
    while (text.size() <= kMaxScriptBytes) text += comment;
    return text;
  }());
  struct Case {
    std::filesystem::path path;
    std::string reason;
  };
  for (const Case& c : {Case{"/dev/zero", "is not a regular file"}, Case{fifo, "is not a regular file"},
                        Case{large, "too large for a script"}}) {
    SCOPED_TRACE(c.path.string());
    try {
      LoadScript(c.path);
      ADD_FAILURE() << "loaded " << c.path;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 0);
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
    }
  }
  // A script right at the cap is still read.
  std::string atCap;
  while (atCap.size() + comment.size() <= kMaxScriptBytes) atCap += comment;
  // The ending is 13 bytes long, a newline and the 12 characters of `at 1 release`, and the run of
  // '#' fills the gap up to the cap exactly. The loop above has to leave at least 13 bytes free,
  // because the subtraction is unsigned and would wrap below zero.
  atCap += std::string(kMaxScriptBytes - atCap.size() - 13, '#') + "\nat 1 release";
  ASSERT_EQ(atCap.size(), kMaxScriptBytes);
  // The one command sits in the very last bytes, so a read that stopped short of the cap would
  // lose it and the count would not be 1.
  EXPECT_EQ(LoadScript(Write("at-cap.txt", atCap)).size(), 1u);
}

// Run takes the current time, not a time step, and may be called repeatedly with the same value.
// Each call hands over what has become due since the last one and leaves the rest waiting.
TEST(ScriptPlayerTest, RunsEachCommandOnceInOrderWhenDue) {
  ScriptPlayer player(ParseScript("at 0 press 0.5 0.5\nat 0.5 move 0.2 0.5\nat 0.5 release\nat 2 quit", "s"));
  std::vector<int> ran;
  // Line numbers serve as the commands' identities here, so the recorded list shows both which
  // ones ran and in what order.
  auto record = [&](const ScriptCommand& c) { ran.push_back(c.line); };
  EXPECT_FALSE(player.Finished());
  player.Run(0.0, record);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  player.Run(0.0, record);  // nothing new
  player.Run(0.49, record);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(player.NextTime(), 0.5);
  player.Run(1.0, record);  // both commands at 0.5, in file order
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(player.Finished());
  // A jump far past the last command still runs it; lateness does not drop a command.
  player.Run(100.0, record);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(player.Finished());
  // With nothing left there is no next time to give, so the result tests as false instead of
  // holding a number.
  EXPECT_FALSE(player.NextTime());
  player.Run(200.0, record);
  EXPECT_EQ(ran.size(), 4u);
}

TEST(ScriptPlayerTest, FrameTimeSummedStepByStepStillMeetsTheCommandOnItsFrame) {
  // 0.1 s is frame 6, 0.7 s frame 42, 1.3 s frame 78; a clock that adds 1/60 each frame drifts below those.
  ScriptPlayer player(ParseScript("at 0.1 back\nat 0.7 back\nat 1.3 back", "s"));
  std::vector<int> frames;
  double clock = 0;
  // The clock is summed on purpose and not computed as frame / 60, so its rounding error builds
  // up. At frame 42 the sum can lie a hair under 0.7, and the player has to count that as due. Its
  // tolerance must also stay well below one frame, about 0.0167 s, or the command would run on
  // frame 41.
  for (int frame = 0; frame <= 100; ++frame, clock += 1.0 / 60.0) {
    player.Run(clock, [&](const ScriptCommand&) { frames.push_back(frame); });
  }
  EXPECT_EQ(frames, (std::vector<int>{6, 42, 78}));
}

// A throw from the handler leaves Run, but the player must by then count that command as done.
// Otherwise the second Run would give A again, and a handler that keeps failing would block the
// commands behind it.
TEST(ScriptPlayerTest, ACommandWhoseHandlerThrowsIsNotRunAgain) {
  ScriptPlayer player(ParseScript("at 0 button A\nat 0 button B", "s"));
  std::vector<std::string> ran;
  EXPECT_THROW(player.Run(0,
                          [&](const ScriptCommand& c) {
                            ran.push_back(c.text);
                            throw std::runtime_error("handler failed");
                          }),
               std::runtime_error);
  // B was due at the same time as A and was not reached in the first call, so the same time 0 is
  // enough to run it now.
  player.Run(0, [&](const ScriptCommand& c) { ran.push_back(c.text); });
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, EmptyScriptIsFinishedAtOnce) {
  ScriptPlayer player;
  EXPECT_TRUE(player.Finished());
  player.Run(1.0, [](const ScriptCommand&) { ADD_FAILURE() << "nothing to run"; });
}

// Script coordinates are fractions of the screen, and FeedInput scales them by the size set on the
// given input. On 540 x 960 the move to 1 1 therefore lands on 540, 960.
TEST(ScriptPlayerTest, FeedsPointerAndBackCommandsToTheInputInPixels) {
  platform::Input input;
  input.SetScreenSize({540, 960});
  const auto commands =
      ParseScript("at 0 press 0.5 0.25\nat 0 move 1 1\nat 0 release\nat 0 back\nat 0 button X", "s");
  // FeedInput returns whether it took the command. False for `button` tells the caller that it has
  // to carry that one out itself.
  std::vector<bool> fed;
  for (const auto& c : commands) fed.push_back(FeedInput(c, input));
  EXPECT_EQ(fed, (std::vector<bool>{true, true, true, true, false}));

  // Everything fed so far becomes visible in this one frame, which is why down, up and the back
  // key are all true together.
  input.BeginFrame();
  EXPECT_TRUE(input.PointerDown());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 960));  // moved within the same frame
  EXPECT_TRUE(input.BackKey());
  EXPECT_TRUE(input.PointerUp());  // a tap fed within one frame: press and release together
  // Nothing was fed in between, so the release must be gone: it lasts for one frame.
  input.BeginFrame();
  EXPECT_FALSE(input.PointerUp());

  platform::Input other;
  other.SetScreenSize({100, 200});
  // The same press on another screen gives 0.5 * 100 = 50 and 0.25 * 200 = 50, so the command
  // itself holds no pixels.
  FeedInput(commands[0], other);
  other.BeginFrame();
  EXPECT_EQ(other.PointerPosition(), glm::vec2(50, 50));
}

}  // namespace
}  // namespace app
