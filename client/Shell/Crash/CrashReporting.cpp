/*
 * Carries a log line from the engine to the crash client. CrashReportSetup installs the repeat
 * filter, and CrashReportClientModified copies it when it starts, then subscribes to the log. Each
 * line is formatted and queued as recent log; errors and exceptions go on through sampling, the
 * filters and ReportLimitWatcher, and are sent from the main thread or kept in a list on others.
 * The queue, the limit watcher, the repeat filter and the kept list each have their own mutex,
 * because lines arrive on any thread.
 */
#include "client/Shell/Crash/CrashReporting.h"

#include <fmt/chrono.h>
#include <unistd.h>

#include <random>

#include "platform/console/Console.h"
#include "platform/core/Format.h"
#include "platform/crash/CrashClient.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {
namespace {

using crash::ReportKind;
using crash::UnhandledException;

// The classifier is checked first, so a hang is reported as one whatever its log kind.
ReportKind KindOf(const UnhandledException& exception) {
  if (exception.Classifier == "ANRException") return ReportKind::Hang;
  return exception.Type == LogKind::Exception ? ReportKind::UnhandledException : ReportKind::Error;
}

}  // namespace

std::deque<crash::Report> CrashReportClientModified::BackgroundExceptions() const {
  const std::lock_guard lock(background_mutex_);
  // Returns a copy made under the lock, so the caller can walk it while other threads add reports.
  return background_exceptions_;
}

void CrashReportClientModified::SendUnhandledException(const UnhandledException& exception, bool invoke_skip_api) {
  if (!ShouldSendReport(exception, invoke_skip_api)) return;
  crash::Report report = crash::Report::From(exception);
  // Reached only after ShouldSendReport has required a started front end. A line from the log was
  // queued before it got here, so the text normally includes the line that caused the report.
  report.RecentLog = log_manager_->ToSourceCode();
  client_->Send(report);
}

void CrashReportClientModified::OnStart() {
  if (instance_) return;
  client_ = &Object().Require<crash::CrashClient>();
  // This is a copy, so a filter set on the client after this point is not seen here.
  skip_report_ = client_->SkipReport;
  report_limit_watcher_.emplace(client_->GetConfiguration().ReportsPerMinute);
  instance_ = this;
  main_thread_ = std::this_thread::get_id();
  Scene& persistent = GetEngine().GetScenes().Persistent();
  if (&Object().GetScene() != &persistent) Object().MoveToScene(persistent);
  // Must stay last: other threads may log as soon as the subscription exists, and the handler
  // needs everything set above.
  CaptureEngineMessages();
}

void CrashReportClientModified::CaptureEngineMessages() {
  // The queue has to exist before the subscription, since the handler enqueues without checking
  // for it.
  log_manager_.emplace(client_->GetConfiguration().NumberOfLogs);
  log_ = Log::SubscribeAnyThread([this](const LogLine& line) { HandleEngineMessage(line); });
}

void CrashReportClientModified::HandleEngineMessage(const LogLine& line) {
  const CrashReportEngineMessage message(line);
  // Queued before any check, so plain messages and skipped errors also appear in the recent log.
  log_manager_->Enqueue(message);
  if (!message.IsUnhandledException() || SamplingShouldSkip()) return;
  const UnhandledException exception = UnhandledException::FromLog(line);
  // Log lines are put to the filters as ReportKind::Exception, errors included. Passing false then
  // avoids asking the filters twice.
  if (!ShouldSkipReport(ReportKind::Exception, exception, "")) SendUnhandledException(exception, false);
}

bool CrashReportClientModified::SamplingShouldSkip() const {
  // One generator per thread, so drawing needs no lock.
  thread_local std::minstd_rand random(std::random_device{}());
  // Draws lie from 0 up to but not including 1. At a rate of 0.25 about a quarter of the messages
  // go on.
  return std::uniform_real_distribution()(random) > client_->GetConfiguration().Sampling;
}

bool CrashReportClientModified::ShouldSkipReport(ReportKind kind, const UnhandledException& exception,
                                                 const std::string& message) const {
  const auto bits = static_cast<unsigned>(kind);
  // All bits of the kind must be set in the filter: a kind of 6 is not stopped by a filter of 4,
  // but is by 7.
  if ((static_cast<unsigned>(client_->GetConfiguration().ReportFilter) & bits) == bits) return true;
  return skip_report_ && skip_report_(kind, exception, message);
}

bool CrashReportClientModified::ShouldSendReport(const UnhandledException& exception, bool invoke_skip_api) {
  ReportLimitWatcher& watcher = Require(report_limit_watcher_, "started crash front end");
  if (invoke_skip_api && ShouldSkipReport(KindOf(exception), exception, "")) return false;
  // The limit is charged before the thread is known, so a report that is only kept counts as much
  // as one that is sent.
  if (!watcher.WatchReport(crash::Report::Now())) return false;
  if (std::this_thread::get_id() == main_thread_) return true;
  KeepBackgroundException(crash::Report::From(exception));
  return false;
}

void CrashReportClientModified::KeepBackgroundException(crash::Report report) {
  // Records the calling thread's id, so the call has to be made on the raising thread.
  report.Attributes["exception.thread"] = std::to_string(gettid());
  const std::lock_guard lock(background_mutex_);
  background_exceptions_.push_back(std::move(report));
  // With 32 reports held, the next one pushes out the oldest.
  if (background_exceptions_.size() > kMaxBackgroundExceptions) background_exceptions_.pop_front();
}

namespace {

constexpr int64_t kQueueReportTime = 60;

}  // namespace

bool ReportLimitWatcher::WatchReport(int64_t timestamp, bool display_message_on_limit_hit) {
  if (TryCount(timestamp)) return true;
  // TryCount has released the mutex by now; the call below locks it again.
  if (display_message_on_limit_hit) DisplayReportLimitHitMessage();
  return false;
}

void ReportLimitWatcher::SetClientReportLimit(int report_per_min) {
  const std::lock_guard lock(mutex_);
  // Reports already counted stay counted. If 5 are in the window and the limit drops to 3, reports
  // are refused until fewer than 3 remain.
  report_per_min_ = report_per_min;
}

bool ReportLimitWatcher::ShouldDisplayMessage() const {
  const std::lock_guard lock(mutex_);
  return limit_hit_ && display_message_;
}

void ReportLimitWatcher::DisplayReportLimitHitMessage() {
  std::unique_lock lock(mutex_);
  // The exchange clears the flag under the lock, so of several refused threads only one writes the
  // warning.
  if (!limit_hit_ || !std::exchange(display_message_, false)) return;
  const int limit = report_per_min_;
  // The log's listeners may be waiting for this lock.
  lock.unlock();
  core::Log::Warning(core::Format("CrashReport report limit hit({0}/min) – Ignoring errors for 1 minute", limit));
}

void ReportLimitWatcher::Reset() {
  const std::lock_guard lock(mutex_);
  report_queue_.clear();
}

// Counts a report if there is room in the last 60 seconds. With a limit of 2 and reports counted
// at seconds 0 and 10, one at 59 is refused, and one at 60 passes because the first has expired.
bool ReportLimitWatcher::TryCount(int64_t timestamp) {
  const std::lock_guard lock(mutex_);
  if (report_per_min_ == 0) return true;
  Clear();
  limit_hit_ = std::ssize(report_queue_) >= report_per_min_;
  if (limit_hit_) return false;
  // A report that passes arms the warning again, for the next run of refusals.
  display_message_ = true;
  report_queue_.push_back(timestamp);
  return true;
}

// The caller must hold the mutex. Age is measured against now_, not against the timestamp of the
// report being counted.
void ReportLimitWatcher::Clear() {
  const int64_t now = now_();
  while (!report_queue_.empty() && now - report_queue_.front() >= kQueueReportTime) report_queue_.pop_front();
}

namespace {

using core::LogKind;

std::string WithoutLastLineBreak(std::string text) {
  // Removes one line break at most, so text ending in two keeps the first.
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

core::LogLine AsLogLine(const crash::Report& report) {
  if (report.IsFromException()) return {LogKind::Exception, report.Message, report.StackTrace};
  // Without an exception the trace is left out, and the warning kind keeps the constructor from
  // adding a trace section.
  return {LogKind::Warning, report.Message};
}

}  // namespace

CrashReportEngineMessage::CrashReportEngineMessage(const crash::Report& report)
    : CrashReportEngineMessage(AsLogLine(report), "(CrashReport)") {}

CrashReportEngineMessage::CrashReportEngineMessage(const core::LogLine& line, std::string_view marker)
    : Message(line.Text), StackTrace(WithoutLastLineBreak(line.Trace)), Type(line.Kind) {
  const std::string time = fmt::format("{:%m/%d/%Y %H:%M:%S}", fmt::gmtime(crash::Report::Now()));
  formatted_message_ = core::Format("[{0}] {1}<{2}>: {3}", time, marker, Type, Message);
  // Message and Type are initialized before the body runs, so the check can be used here.
  if (!IsUnhandledException()) return;
  formatted_message_ += '\n';
  formatted_message_ += StackTrace.empty() ? "No stack trace available" : StackTrace;
}

bool CrashReportEngineMessage::IsUnhandledException() const {
  return (Type == LogKind::Error || Type == LogKind::Exception) && !Message.empty();
}

bool CrashReportLogManager::Enqueue(const CrashReportEngineMessage& message) {
  if (Disabled()) return false;
  const std::lock_guard lock(mutex_);
  log_queue_.push_back(message.ToString());
  // The limit never changes and one line is added at a time, so a single removal is enough.
  if (log_queue_.size() > limit_) log_queue_.pop_front();
  return true;
}

size_t CrashReportLogManager::Size() const {
  const std::lock_guard lock(mutex_);
  return log_queue_.size();
}

std::string CrashReportLogManager::ToSourceCode() const {
  const std::lock_guard lock(mutex_);
  std::string text;
  for (const std::string& line : log_queue_) text += line + '\n';
  return text;
}

namespace {

/// Remembers when each stack trace was last let through. For any thread.
class RepeatFilter {
 public:
  explicit RepeatFilter(const RealClock& clock) : clock_(clock), frame_time_(clock.Now()) {}

  void BeginFrame() {
    const std::lock_guard lock(mutex_);
    frame_time_ = clock_.Now();
  }

  bool ShouldDrop(const std::string& stack_trace) {
    // An empty trace cannot be told from other empty ones, and is dropped without being recorded.
    if (stack_trace.empty()) return true;
    const std::lock_guard lock(mutex_);
    if (const auto logged = logged_stack_traces_.find(stack_trace); logged != logged_stack_traces_.end()) {
      // Repeats within one frame pass, since no time has elapsed for them.
      const double elapsed = frame_time_ - logged->second;
      if (elapsed > 0 && elapsed <= CrashReportSetup::MIN_SECONDS_BETWEEN_LOGS) return true;
    }
    // Only a trace that passes gets a new time. Repeats at 2 and 4 seconds are dropped without
    // extending the wait, so one at 6 seconds passes.
    logged_stack_traces_[stack_trace] = clock_.Now();
    return false;
  }

 private:
  const RealClock& clock_;
  std::mutex mutex_;
  double frame_time_;
  std::unordered_map<std::string, double> logged_stack_traces_;
};

}  // namespace

void CrashReportSetup::Describe(Fields<CrashReportSetup>& fields) {
  fields.Required("client", &CrashReportSetup::client_);
}

void CrashReportSetup::SetProductionSampling() {
  crash::Configuration configuration = client_->GetConfiguration();
  configuration.Sampling = PRODUCTION_SAMPLING;
  client_->Configure(std::move(configuration));
}

void CrashReportSetup::OnStart() {
  SetProductionSampling();
  // The frame callback and the client's filter use the same object, and whichever lives longer
  // keeps it alive.
  const auto filter = std::make_shared<RepeatFilter>(Time().Real());
  each_frame_ = GetEngine().At(Stage::Window, [filter] { filter->BeginFrame(); });
  client_->SkipReport = [filter](crash::ReportKind, const crash::UnhandledException& exception, const std::string&) {
    return filter->ShouldDrop(exception.StackTrace);
  };
  // Flushing comes after the sampling rate and the filter are in place.
  client_->Flush();
}

namespace {

class CrashUtilityInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<CrashUtility>().Eager(); }
};

}  // namespace

void RegisterCrash(Engine& engine) {
  engine.Register<crash::CrashClient, CrashReportSetup, CrashReportClientModified, CrashUtilityInstaller>();
}

void CrashUtility::OnCreate() {
  using enum crash::CrashCategory;
  const auto add = [this](std::string_view name, std::string_view help, crash::CrashCategory category) {
    // Adding the result to commands_ ties the command to this component, whose OnDestroy resets
    // them.
    commands_ += console_->Add(name, help, [category] { crash::ForceCrash(category); });
  };
  add("crash.abort", "Forces an abort crash", Abort);
  add("crash.access-violation", "Forces an access-violation crash", AccessViolation);
  add("crash.fatal-error", "Forces a fatal-error crash", FatalError);
  add("crash.pure-virtual-function", "Forces a pure-virtual-function crash", PureVirtualFunction);
  add("crash.runtime-abort", "Forces a runtime-abort crash", RuntimeAbort);
}

}  // namespace tandemere::client
