#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "platform/crash/Report.h"

namespace tandemere::client {

/// One line of the log, written out with the moment at which it was captured.
class CrashReportEngineMessage {
 public:
  explicit CrashReportEngineMessage(const core::LogLine& line) : CrashReportEngineMessage(line, "") {}
  explicit CrashReportEngineMessage(const crash::Report& report);

  /// Whether it is an error or an exception that says something.
  bool IsUnhandledException() const;
  const std::string& ToString() const { return formatted_message_; }

  const std::string Message;
  /// Without its last line break.
  const std::string StackTrace;
  const core::LogKind Type;

 private:
  CrashReportEngineMessage(const core::LogLine& line, std::string_view marker);

  std::string formatted_message_;
};

/// The latest lines of the log. For any thread.
class CrashReportLogManager {
 public:
  explicit CrashReportLogManager(unsigned limit) : limit_(limit) {}

  /// False when it is disabled.
  bool Enqueue(const CrashReportEngineMessage& message);
  bool Disabled() const { return limit_ == 0; }
  size_t Size() const;
  /// Oldest first, each followed by a line break.
  std::string ToSourceCode() const;

 private:
  const unsigned limit_;
  mutable std::mutex mutex_;
  std::deque<std::string> log_queue_;
};

}  // namespace tandemere::client
