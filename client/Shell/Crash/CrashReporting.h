#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "client/Prelude.h"
#include "platform/crash/CrashClient.h"
#include "platform/crash/ReportStore.h"

namespace tandemere::console {
class Console;
}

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

/// Lets only so many reports pass in any minute, and warns once for each run of refused ones. For any thread.
class ReportLimitWatcher {
 public:
  /// A limit of 0 lets everything pass. Timestamps are seconds, on the clock that `now` reads.
  explicit ReportLimitWatcher(int report_per_min, std::function<int64_t()> now = crash::Report::Now)
      : report_per_min_(report_per_min), now_(std::move(now)) {}

  /// Answers whether a report may be sent, and then counts it.
  bool WatchReport(int64_t timestamp, bool display_message_on_limit_hit = true);
  bool WatchReport(const crash::Report& report, bool display_message_on_limit_hit = true) {
    return WatchReport(report.Timestamp, display_message_on_limit_hit);
  }
  void SetClientReportLimit(int report_per_min);
  bool ShouldDisplayMessage() const;
  void DisplayReportLimitHitMessage();
  /// Forgets the reports that have been counted.
  void Reset();

 private:
  bool TryCount(int64_t timestamp);
  /// Forgets the reports that are a minute old.
  void Clear();

  mutable std::mutex mutex_;
  int report_per_min_;
  std::function<int64_t()> now_;
  std::deque<int64_t> report_queue_;
  bool limit_hit_ = false;
  bool display_message_ = false;
};

/// Listens to the engine log, and decides which of its errors and exceptions the crash client on its object is given.
/// Only the first one to start does anything, and it outlives its scene. It hears every thread, but sends only from the
/// main one.
class CrashReportClientModified final : public Component {
 public:
  static constexpr size_t kMaxBackgroundExceptions = 32;

  /// The latest reports that were raised on other threads, the newest last. They are never sent.
  std::deque<crash::Report> BackgroundExceptions() const;

  /// With `invoke_skip_api`, the filters are asked first.
  void SendUnhandledException(const crash::UnhandledException& exception, bool invoke_skip_api);

 private:
  void OnStart() override;
  void OnDestroy() override { log_.Reset(); }

  void CaptureEngineMessages();
  void HandleEngineMessage(const LogLine& line);
  bool SamplingShouldSkip() const;
  bool ShouldSkipReport(crash::ReportKind kind, const crash::UnhandledException& exception,
                        const std::string& message) const;
  bool ShouldSendReport(const crash::UnhandledException& exception, bool invoke_skip_api);
  void KeepBackgroundException(crash::Report report);

  static inline Handle<CrashReportClientModified> instance_;

  /// Not a handle, which is for the main thread only.
  crash::CrashClient* client_ = nullptr;
  std::thread::id main_thread_;
  crash::SkipFilter skip_report_;
  std::optional<ReportLimitWatcher> report_limit_watcher_;
  std::optional<CrashReportLogManager> log_manager_;
  mutable std::mutex background_mutex_;
  std::deque<crash::Report> background_exceptions_;
  Subscription log_;
};

/// Sets the crash client up for production when its scene starts: the sampling rate, a filter that drops quick repeats
/// of a stack trace, and the delivery of what earlier runs have stored.
class CrashReportSetup final : public Component {
 public:
  /// Starts ahead of the front end, which copies the filter.
  static constexpr int kOrder = -1;
  static constexpr double PRODUCTION_SAMPLING = 0;
  static constexpr double MIN_SECONDS_BETWEEN_LOGS = 5;

  static void Describe(Fields<CrashReportSetup>& fields);

  void SetProductionSampling();

 private:
  void OnStart() override;

  Handle<crash::CrashClient> client_;
  Subscription each_frame_;
};

/// The `crash.*` console commands, each of which crashes the process in its own way.
class CrashUtility final : public Component {
 public:
  static void Describe(Fields<CrashUtility>& fields) { fields.Injected(&CrashUtility::console_); }

 private:
  void OnCreate() override;
  void OnDestroy() override { commands_.Reset(); }

  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
