#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace platform {

class Trace;

enum class LogLevel { Info, Error };

// Log lines at two levels. Each goes to the attached trace as {"ev":"log","level":..,"text":..}
// and, at or above the echo level, to the echo stream as "[info] text" or "[error] text"
// (diagnostics only to the trace).
// The engine owns one; nothing here is global.
class Logger {
 public:
  Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Info(std::string_view text) { Write(LogLevel::Info, text, true); }
  void Error(std::string_view text) { Write(LogLevel::Error, text, true); }
  // A line of the game's running commentary (state lines, statistics lines): written and counted at
  // its level like any other, but never echoed, since it reports no problem to whoever watches.
  void Diagnostic(LogLevel level, std::string_view text) { Write(level, text, false); }

  // Non-owning; null detaches. The trace must outlive its attachment.
  void AttachTrace(Trace* trace);
  // Non-owning; null stops echoing. The stream must outlive its use.
  void SetEcho(std::ostream* echo);
  // Lowest level that is echoed (Error for headless runs that print only errors). Default Info.
  void SetEchoLevel(LogLevel level);
  // Error lines written since construction, whatever their sinks.
  int ErrorCount() const;

 private:
  void Write(LogLevel level, std::string_view text, bool echo);

  mutable std::mutex mutex_;
  Trace* trace_ = nullptr;
  std::ostream* echo_ = nullptr;
  LogLevel echoLevel_ = LogLevel::Info;
  int errorCount_ = 0;
};

}  // namespace platform
