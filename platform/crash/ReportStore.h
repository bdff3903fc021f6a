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

/// How much a store keeps. The oldest reports go first.
struct StoreLimits {
  size_t MaxReports = 20;
  size_t MaxBytes = 32 << 20;
};

/// A report as it was stored.
struct StoredReport {
  std::string Json;
  /// Contents by file name.
  std::map<std::string, std::string> Attachments;
};

/// The reports that have not been delivered yet, each in a folder of its own, so that they outlast the process. Several
/// processes may share a store. For the main thread; failures to write throw FileError.
class ReportStore {
 public:
  /// Also takes in what crashed processes have left behind.
  explicit ReportStore(std::string folder, StoreLimits limits = {});

  /// Copies the attachments too. One that is missing or doesn't fit is left out, with a warning.
  void Add(const Report& report);
  /// Oldest first.
  std::vector<std::string> Ids() const;
  StoredReport Read(const std::string& id) const;
  void Remove(const std::string& id);

  /// Where a dying process may write one line of reason and then its stack trace, for the next one to make a report of.
  std::string NewCrashFilePath() const;

 private:
  void ImportCrashes();
  void Trim();

  std::string folder_;
  StoreLimits limits_;
};

}  // namespace tandemere::crash
