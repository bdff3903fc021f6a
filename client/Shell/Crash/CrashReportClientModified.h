#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "client/Prelude.h"
#include "client/Shell/Crash/CrashReportLogManager.h"
#include "client/Shell/Crash/ReportLimitWatcher.h"
#include "platform/crash/CrashClient.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
