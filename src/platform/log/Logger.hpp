#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace platform {

class Trace;

enum class LogLevel { Info, Error };

// Log lines at two levels. Each goes to the attached trace as {"ev":"log","level":..,"text":..}
// and, at or above the echo level, to the echo stream as "[info] text" or "[error] text".
// The engine owns one; nothing here is global.
class Logger {
 public:
  Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Non-owning; null detaches. The trace must outlive its attachment.
  void AttachTrace(Trace* trace);
  // Non-owning; null stops echoing. The stream must outlive its use.
  void SetEcho(std::ostream* echo);
  // Lowest level that is echoed (Error for headless runs that print only errors). Default Info.
  void SetEchoLevel(LogLevel level);
  // Error lines written since construction, whatever their sinks.
  int ErrorCount() const;

 private:
  void Write(LogLevel level, std::string_view text);

  mutable std::mutex mutex_;
  Trace* trace_ = nullptr;
  std::ostream* echo_ = nullptr;
  LogLevel echoLevel_ = LogLevel::Info;
  int errorCount_ = 0;
};

}  // namespace platform
