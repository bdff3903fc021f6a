/*
 * Takes log lines on whichever thread writes them, adds each to the recent log, and passes errors
 * and exceptions through sampling, the filters, the per-minute limit and a thread check. What is
 * left on the main thread goes to the crash client with the recent log attached, while other
 * threads' reports are kept in a bounded list. OnStart must have run before any of this, as it
 * sets up the client, the limit and the log queue.
 */
#include "client/Shell/Crash/CrashReportClientModified.h"

#include <unistd.h>

#include <random>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {
namespace {

using crash::ReportKind;
using crash::UnhandledException;

ReportKind KindOf(const UnhandledException& exception) {
  if (exception.Classifier == "ANRException") return ReportKind::Hang;
  return exception.Type == LogKind::Exception ? ReportKind::UnhandledException : ReportKind::Error;
}

}  // namespace

std::deque<crash::Report> CrashReportClientModified::BackgroundExceptions() const {
  const std::lock_guard lock(background_mutex_);
  return background_exceptions_;
}

void CrashReportClientModified::SendUnhandledException(const UnhandledException& exception, bool invoke_skip_api) {
  if (!ShouldSendReport(exception, invoke_skip_api)) return;
  crash::Report report = crash::Report::From(exception);
  report.RecentLog = log_manager_->ToSourceCode();
  client_->Send(report);
}

void CrashReportClientModified::OnStart() {
  if (instance_) return;
  client_ = &Object().Require<crash::CrashClient>();
  skip_report_ = client_->SkipReport;
  report_limit_watcher_.emplace(client_->GetConfiguration().ReportsPerMinute);
  instance_ = this;
  main_thread_ = std::this_thread::get_id();
  Scene& persistent = GetEngine().GetScenes().Persistent();
  if (&Object().GetScene() != &persistent) Object().MoveToScene(persistent);
  // Subscribing comes last because another thread may log at once, and the handler reads client_,
  // main_thread_ and the limit watcher.
  CaptureEngineMessages();
}

void CrashReportClientModified::CaptureEngineMessages() {
  log_manager_.emplace(client_->GetConfiguration().NumberOfLogs);
  log_ = Log::SubscribeAnyThread([this](const LogLine& line) { HandleEngineMessage(line); });
}

void CrashReportClientModified::HandleEngineMessage(const LogLine& line) {
  const CrashReportEngineMessage message(line);
  log_manager_->Enqueue(message);
  if (!message.IsUnhandledException() || SamplingShouldSkip()) return;
  const UnhandledException exception = UnhandledException::FromLog(line);
  // The filters have just been asked, so false keeps them from being asked a second time.
  if (!ShouldSkipReport(ReportKind::Exception, exception, "")) SendUnhandledException(exception, false);
}

bool CrashReportClientModified::SamplingShouldSkip() const {
  thread_local std::minstd_rand random(std::random_device{}());
  // The draw is at least 0 and below 1: a rate of 1 skips nothing, and a rate of 0 lets through
  // only a draw of exactly 0.
  return std::uniform_real_distribution()(random) > client_->GetConfiguration().Sampling;
}

bool CrashReportClientModified::ShouldSkipReport(ReportKind kind, const UnhandledException& exception,
                                                 const std::string& message) const {
  const auto bits = static_cast<unsigned>(kind);
  if ((static_cast<unsigned>(client_->GetConfiguration().ReportFilter) & bits) == bits) return true;
  return skip_report_ && skip_report_(kind, exception, message);
}

bool CrashReportClientModified::ShouldSendReport(const UnhandledException& exception, bool invoke_skip_api) {
  ReportLimitWatcher& watcher = Require(report_limit_watcher_, "started crash front end");
  if (invoke_skip_api && ShouldSkipReport(KindOf(exception), exception, "")) return false;
  // Counting comes before the thread check, so reports from other threads use up the limit too.
  if (!watcher.WatchReport(crash::Report::Now())) return false;
  if (std::this_thread::get_id() == main_thread_) return true;
  KeepBackgroundException(crash::Report::From(exception));
  return false;
}

void CrashReportClientModified::KeepBackgroundException(crash::Report report) {
  // gettid names the calling thread, so this must run on the thread that raised the exception.
  report.Attributes["exception.thread"] = std::to_string(gettid());
  const std::lock_guard lock(background_mutex_);
  background_exceptions_.push_back(std::move(report));
  if (background_exceptions_.size() > kMaxBackgroundExceptions) background_exceptions_.pop_front();
}

}  // namespace tandemere::client
