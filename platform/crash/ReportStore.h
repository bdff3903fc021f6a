#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/crash/Report.h"

namespace tandemere::crash {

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
