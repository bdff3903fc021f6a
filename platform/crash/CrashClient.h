#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Signal.h"
#include "platform/crash/ReportStore.h"
#include "platform/engine/scene/Component.h"

namespace tandemere::crash {

/// The settings of crash reporting. The client acts on the endpoint; the rest is for whoever makes reports of the log.
struct Configuration {
  static void Describe(engine::Fields<Configuration>& fields);

  /// The URL that reports are posted to. While it is empty they only gather in the store.
  std::string Endpoint;
  /// The share of errors that are reported, from 0 to 1.
  double Sampling = 1;
  /// 0 for no limit.
  int ReportsPerMinute = 0;
  /// How many of the latest log lines go with a report.
  unsigned NumberOfLogs = 0;
  /// The kinds that are never reported.
  ReportKind ReportFilter = ReportKind::None;
};

/// Answers true to drop a report. It may be called on any thread.
using SkipFilter = std::function<bool(ReportKind, const UnhandledException&, const std::string& message)>;

/// The client of the crash-reporting service. Reports, native crashes among them, go to a store in the data folder and
/// from there to the endpoint; an engine without a data folder reports nothing. For the main thread.
class CrashClient final : public engine::Component {
 public:
  static void Describe(engine::Fields<CrashClient>& fields);

  /// These two may be called on any thread.
  Configuration GetConfiguration() const;
  void Configure(Configuration configuration);

  /// Stores the report and flushes.
  void Send(const Report& report);
  /// Posts the stored reports, oldest first, over the next frames. It stops at the first that can't be delivered now.
  void Flush();
  bool IsFlushing() const { return IsRunning(flush_); }
  /// Null without a data folder.
  const ReportStore* Store() const { return store_ ? &*store_ : nullptr; }

  SkipFilter SkipReport;

 private:
  void OnCreate() override;
  void OnDestroy() override { native_crashes_.Reset(); }
  tasks::Task<> PostAll();
  /// Answers whether the report is dealt with: delivered, or refused for good.
  tasks::Task<bool> Post(StoredReport report);

  mutable std::mutex configuration_mutex_;
  Configuration configuration_;
  std::optional<ReportStore> store_;
  core::Subscription native_crashes_;
  tasks::TaskId flush_;
};

/// While the token lives, a fatal signal writes its name and the stack trace to a file before it ends the process.
///
/// Signals that already have a handler stay with it: a Java host raises some of them in its ordinary work, and aborts,
/// which is caught here, on those that it finds fatal. A second call takes over from the first.
core::Subscription CaptureNativeCrashes(const std::string& file);

enum class CrashCategory : int32_t { AccessViolation, FatalError, Abort, PureVirtualFunction, RuntimeAbort };

/// Really crashes the process, to try crash reporting out.
[[noreturn]] void ForceCrash(CrashCategory category);

}  // namespace tandemere::crash
