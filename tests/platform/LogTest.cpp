/*
 * Checks that one log call can reach two independent outputs, a trace of JSON lines and a plain
 * text echo, while the logger counts errors on its own. The fixture sends both into string
 * streams, so their exact text can be compared. Nothing is attached at the start: a test connects
 * the outputs it needs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/log/Logger.hpp"
#include "platform/log/Trace.hpp"

namespace platform {
namespace {

class LoggerTest : public ::testing::Test {
 protected:
  // Declared before the trace that writes to it, so it is built first and destroyed last.
  std::ostringstream traceOut, echo;
  Trace trace{traceOut};
  Logger logger;
};

TEST_F(LoggerTest, LinesGoToTheTraceAndTheEcho) {
  // A fixed clock makes the "f" and "t" values of a line predictable, so whole lines can be
  // compared.
  trace.SetClock([] { return TraceClock{5, 0.25}; });
  logger.AttachTrace(&trace);
  logger.SetEcho(&echo);
  logger.Info("Level: 3");
  logger.Error("GameWin");
  EXPECT_EQ(traceOut.str(),
            "{\"f\":5,\"t\":0.25,\"ev\":\"log\",\"level\":\"info\",\"text\":\"Level: 3\"}\n"
            "{\"f\":5,\"t\":0.25,\"ev\":\"log\",\"level\":\"error\",\"text\":\"GameWin\"}\n");
  EXPECT_EQ(echo.str(), "[info] Level: 3\n[error] GameWin\n");
}

TEST_F(LoggerTest, EchoLevelFiltersOnlyTheEcho) {
  logger.AttachTrace(&trace);
  logger.SetEcho(&echo);
  // The level applies to the echo alone, and lines dropped meanwhile are not echoed later when it
  // is lowered again.
  logger.SetEchoLevel(LogLevel::Error);
  logger.Info("quiet");
  logger.Error("loud");
  EXPECT_EQ(echo.str(), "[error] loud\n");
  EXPECT_NE(traceOut.str().find("quiet"), std::string::npos) << "the trace keeps every line";
  logger.SetEchoLevel(LogLevel::Info);
  logger.Info("back");
  EXPECT_EQ(echo.str(), "[error] loud\n[info] back\n");
}

TEST_F(LoggerTest, DiagnosticsGoToTheTraceAtTheirLevelButAreNeverEchoed) {
  logger.AttachTrace(&trace);
  logger.SetEcho(&echo);
  logger.Diagnostic(LogLevel::Error, "GameWin");
  logger.Diagnostic(LogLevel::Info, "Level:3");
  EXPECT_EQ(echo.str(), "");
  EXPECT_NE(traceOut.str().find(R"("level":"error","text":"GameWin")"), std::string::npos) << traceOut.str();
  EXPECT_NE(traceOut.str().find("Level:3"), std::string::npos);
  // A diagnostic at error level counts as an error even though it is not echoed; the info one adds
  // nothing.
  EXPECT_EQ(logger.ErrorCount(), 1);
}

TEST_F(LoggerTest, CountsErrorsWhateverTheSinks) {
  EXPECT_EQ(logger.ErrorCount(), 0);
  logger.Error("no sink at all");
  logger.Info("not an error");
  logger.AttachTrace(&trace);
  logger.Error("traced");
  // One error before a trace was attached and one after; the info line is left out.
  EXPECT_EQ(logger.ErrorCount(), 2);
}

TEST_F(LoggerTest, DetachingStopsWritingAndADisabledTraceIsSkipped) {
  logger.AttachTrace(&trace);
  logger.SetEcho(&echo);
  logger.Info("one");
  logger.AttachTrace(nullptr);
  logger.SetEcho(nullptr);
  logger.Info("two");
  EXPECT_EQ(traceOut.str().find("two"), std::string::npos);
  EXPECT_EQ(echo.str(), "[info] one\n");

  // Built without a stream, so it has nowhere to write; logging into it must do no harm, and the
  // error is still counted.
  Trace disabled;
  logger.AttachTrace(&disabled);
  logger.Error("into a disabled trace");
  EXPECT_EQ(logger.ErrorCount(), 1);
}

}  // namespace
}  // namespace platform
