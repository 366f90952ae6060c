/*
 * Sends each line to the trace and the echo stream and counts errors, all under one mutex, so
 * lines from several threads do not mix and settings cannot change halfway through a line.
 */
#include "platform/log/Logger.hpp"

#include <string>

#include "platform/log/Trace.hpp"

namespace platform {
namespace {

const char* LevelName(LogLevel level) {
  return level == LogLevel::Error ? "error" : "info";
}

}  // namespace

void Logger::AttachTrace(Trace* trace) {
  std::lock_guard lock(mutex_);
  trace_ = trace;
}

void Logger::SetEcho(std::ostream* echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

void Logger::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  echoLevel_ = level;
}

int Logger::ErrorCount() const {
  std::lock_guard lock(mutex_);
  return errorCount_;
}

void Logger::Write(LogLevel level, std::string_view text, bool echo) {
  std::lock_guard lock(mutex_);
  if (level == LogLevel::Error) ++errorCount_;
  if (trace_ && trace_->Enabled()) {
    // Trace listeners run inside this call while mutex_ is held, so a listener must not log
    // through this same logger.
    trace_->Event("log", {{"level", LevelName(level)}, {"text", std::string(text)}});
  }
  // The comparison relies on LogLevel being declared from least to most severe.
  if (echo && echo_ && level >= echoLevel_) {
    *echo_ << '[' << LevelName(level) << "] " << text << '\n' << std::flush;
  }
}

}  // namespace platform
