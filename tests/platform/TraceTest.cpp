/*
 * Drives a trace writer that turns events into one JSON object per line, and checks the exact
 * text, the flushing, the listeners and the behaviour under several threads. The fixture pairs a
 * string stream with a Trace writing to it, so a test sets a clock, fires events and compares what
 * landed in the stream. Tests that need a different stream, no stream or a second trace build
 * their own. Text is compared byte for byte where key order matters, and parsed as JSON where
 * validity is enough.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Trace.hpp"

namespace platform {
namespace {

// A closing newline yields no extra empty element with getline, so the count equals the number of
// events as long as each one ends its own line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts flushes, so a test can see that every line is pushed out as it is written.
class FlushCounter : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  // A flush on the stream ends up here. Returning 0 reports success; -1 would set the stream's
  // badbit and later output would be dropped.
  int sync() override {
    ++flushes;
    return 0;
  }
};

class TraceTest : public ::testing::Test {
 protected:
  // Must stay declared before the trace, which is built on it and has to be destroyed first.
  std::ostringstream out;
  Trace trace{out};
};

TEST_F(TraceTest, WritesFrameTimeAndKindFirstThenTheFields) {
  trace.SetClock([] { return TraceClock{12, 0.2}; });
  // The fields are given as from, to, fever but come out sorted by key, because nlohmann::json
  // keeps objects in a sorted map. The header keys f, t, ev are not in that order, so the expected
  // text also pins that they are written ahead of the fields.
  trace.Event("throw", {{"from", 1}, {"to", 2}, {"fever", false}});
  EXPECT_EQ(out.str(), R"({"f":12,"t":0.2,"ev":"throw","fever":false,"from":1,"to":2})"
                       "\n");
}

TEST_F(TraceTest, WithoutClockFrameAndTimeAreZeroAndEmptyFieldsAreFine) {
  trace.Event("call");
  EXPECT_EQ(out.str(), "{\"f\":0,\"t\":0.0,\"ev\":\"call\"}\n");
}

TEST_F(TraceTest, RoundsTimeToMicroseconds) {
  // The two middle values sit on either side of half a microsecond: 2.0000004 drops to 2.0 and
  // 2.0000006 rises to 2.000001.
  const double times[] = {1.0 / 3.0, 2.0000004, 2.0000006, 1234.5678919};
  const char* expected[] = {"0.333333", "2.0", "2.000001", "1234.567892"};
  for (int i = 0; i < 4; ++i) {
    // Empties the stream, so the comparison sees this round's line alone.
    out.str("");
    trace.SetClock([t = times[i]] { return TraceClock{1, t}; });
    trace.Event("x");
    EXPECT_EQ(out.str(), std::string("{\"f\":1,\"t\":") + expected[i] + ",\"ev\":\"x\"}\n");
  }
}

TEST_F(TraceTest, FieldsCannotReplaceTheHeaderAndNonObjectsGoUnderValue) {
  trace.SetClock([] { return TraceClock{3, 1.5}; });
  // The caller's "f" and "ev" are dropped in favour of the header's 3 and "screen", while "name"
  // passes through.
  trace.Event("screen", {{"f", 99}, {"ev", "fake"}, {"name", "Shop"}});
  trace.Event("odd", 7);
  trace.Event("nothing", nullptr);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"f":3,"t":1.5,"ev":"screen","name":"Shop"})");
  EXPECT_EQ(lines[1], R"({"f":3,"t":1.5,"ev":"odd","value":7})");
  EXPECT_EQ(lines[2], R"({"f":3,"t":1.5,"ev":"nothing"})");
}

TEST_F(TraceTest, EachLineIsOneParsableObjectEvenForAwkwardText) {
  // The byte \xff cannot occur in UTF-8, so it comes back as U+FFFD, the bytes ef bf bd. The
  // newline inside the text has to be escaped, or Lines would count two lines.
  trace.Event("log", {{"text", "two\nlines \"quoted\" and \xff broken utf-8"}, {"name", "金钱不足"}});
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 1u);
  const auto parsed = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(parsed["text"], "two\nlines \"quoted\" and \xef\xbf\xbd broken utf-8");
  EXPECT_EQ(parsed["name"], "金钱不足");
}

TEST(Trace, FlushesEveryLine) {
  FlushCounter buffer;
  std::ostream stream(&buffer);
  Trace trace(stream);
  trace.Event("a");
  trace.Event("b", {{"k", 1}});
  EXPECT_EQ(buffer.flushes, 2);
  EXPECT_EQ(Lines(buffer.str()).size(), 2u);
}

TEST(Trace, DisabledTraceWritesNothingAndNeverAsksTheClock) {
  Trace trace;
  EXPECT_FALSE(trace.Enabled());
  int asked = 0;
  trace.SetClock([&asked] {
    ++asked;
    return TraceClock{};
  });
  trace.Event("call", {{"name", "x"}});
  EXPECT_EQ(asked, 0);
  std::ostringstream out;
  EXPECT_TRUE(Trace(out).Enabled());
}

TEST(Trace, ListenersFollowEveryEventWithOrWithoutAStream) {
  std::vector<std::string> seen;
  auto listen = [&seen](std::string_view ev, const nlohmann::json& fields) {
    // No separator goes between name and fields, hence expected entries such as
    // call{"name":"GameOver"}; an event without fields adds {}.
    seen.push_back(std::string(ev) + fields.dump());
  };
  Trace silent;
  silent.AddListener(listen);
  EXPECT_TRUE(silent.Enabled());
  silent.Event("call", {{"name", "GameOver"}});

  std::ostringstream out;
  Trace written(out);
  written.AddListener(listen);
  // A listener may write an event of its own; it is written after the one it heard.
  written.AddListener([&written](std::string_view ev, const nlohmann::json&) {
    // The test on the name ends the recursion: "echo" reaches this same listener again and would
    // otherwise trigger itself without end.
    if (ev == "call") written.Event("echo");
  });
  written.Event("call", {{"name", "LevelPassed"}});

  EXPECT_EQ(seen, (std::vector<std::string>{R"(call{"name":"GameOver"})", R"(call{"name":"LevelPassed"})",
                                            "echo{}"}));
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("LevelPassed"), std::string::npos);
  EXPECT_NE(lines[1].find("\"echo\""), std::string::npos);
}

TEST(Trace, LinesFromSeveralThreadsStayWhole) {
  std::ostringstream out;
  Trace trace(out);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&trace, t] {
      for (int i = 0; i < 200; ++i) trace.Event("tick", {{"thread", t}, {"i", i}});
    });
  }
  // The stream may be read only after every writer has finished.
  for (auto& thread : threads) thread.join();
  const auto lines = Lines(out.str());
  // Four threads with 200 events each make 800 lines; a torn or merged line would change the count
  // or fail the parse below.
  ASSERT_EQ(lines.size(), 800u);
  for (const auto& line : lines) ASSERT_TRUE(nlohmann::json::accept(line)) << line;
}

}  // namespace
}  // namespace platform
