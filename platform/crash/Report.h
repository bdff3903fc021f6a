#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace tandemere::crash {

/// What a report is about, as flags.
enum class ReportKind : uint8_t { None = 0, Message = 1, Exception = 2, UnhandledException = 4, Hang = 8, Error = 16 };
TD_ENUM_NAMES(ReportKind, None, Message, Exception, UnhandledException, Hang, Error)

/// A failure that nothing dealt with, as the log told of it.
struct UnhandledException {
  std::string Message;
  std::string StackTrace;
  core::LogKind Type = core::LogKind::Exception;
  /// Groups reports, as an exception's class does.
  std::string Classifier;

  /// An exception's classifier is its class's name, and an error's is "error".
  static UnhandledException FromLog(const core::LogLine& line);
};

/// One thing to tell the crash-reporting service.
struct Report {
  std::string Message;
  /// Both are empty unless it was made from an exception or a crash.
  std::string Classifier;
  std::string StackTrace;
  std::map<std::string, std::string> Attributes;
  /// Files whose contents are taken when the report is sent.
  std::vector<std::string> AttachmentPaths;
  /// The latest lines of the log.
  std::string RecentLog;
  /// Seconds since 1970.
  int64_t Timestamp = Now();

  static int64_t Now();
  static Report From(const UnhandledException& exception);
  bool IsFromException() const { return !Classifier.empty(); }
  /// All but the attachments.
  std::string ToJson() const;
};

}  // namespace tandemere::crash
