/*
 * Prepares the crash client at scene start: it sets the sampling rate, installs a filter against
 * repeated stack traces, and then flushes the client. The filter compares the time of the current
 * frame with the time at which a trace last passed, so it needs the per-frame callback to move on.
 * The same code registers the crash types and adds the console commands that force a crash.
 */
#include "client/Shell/Crash/CrashReportSetup.h"

#include "client/Shell/Crash/CrashReportClientModified.h"
#include "platform/console/Console.h"
#include "platform/crash/CrashClient.h"
#include "platform/crash/NativeCrashes.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

/// Remembers when each stack trace was last let through. For any thread.
class RepeatFilter {
 public:
  explicit RepeatFilter(const RealClock& clock) : clock_(clock), frame_time_(clock.Now()) {}

  void BeginFrame() {
    const std::lock_guard lock(mutex_);
    frame_time_ = clock_.Now();
  }

  // Drops a report without a stack trace, and one whose trace passed at most 5 seconds before the
  // current frame began. If a trace passed at 10.0, a frame at 12.0 gives 2.0 and drops it, while
  // a frame at 15.5 gives 5.5 and lets it through. A dropped repeat leaves the stored time alone,
  // so a steady stream still gets through now and then.
  bool ShouldDrop(const std::string& stack_trace) {
    if (stack_trace.empty()) return true;
    const std::lock_guard lock(mutex_);
    if (const auto logged = logged_stack_traces_.find(stack_trace); logged != logged_stack_traces_.end()) {
      // Repeats within one frame pass, since no time has elapsed for them.
      const double elapsed = frame_time_ - logged->second;
      if (elapsed > 0 && elapsed <= CrashReportSetup::MIN_SECONDS_BETWEEN_LOGS) return true;
    }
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
  // Changing a copy of the current configuration leaves its other settings as they were.
  crash::Configuration configuration = client_->GetConfiguration();
  configuration.Sampling = PRODUCTION_SAMPLING;
  client_->Configure(std::move(configuration));
}

void CrashReportSetup::OnStart() {
  SetProductionSampling();
  // Shared ownership keeps the filter alive for both callbacks, and for copies of SkipReport held
  // elsewhere.
  const auto filter = std::make_shared<RepeatFilter>(Time().Real());
  each_frame_ = GetEngine().At(Stage::Window, [filter] { filter->BeginFrame(); });
  client_->SkipReport = [filter](crash::ReportKind, const crash::UnhandledException& exception, const std::string&) {
    return filter->ShouldDrop(exception.StackTrace);
  };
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
    // The category is captured by value because the command runs long after add has returned.
    commands_ += console_->Add(name, help, [category] { crash::ForceCrash(category); });
  };
  add("crash.abort", "Forces an abort crash", Abort);
  add("crash.access-violation", "Forces an access-violation crash", AccessViolation);
  add("crash.fatal-error", "Forces a fatal-error crash", FatalError);
  add("crash.pure-virtual-function", "Forces a pure-virtual-function crash", PureVirtualFunction);
  add("crash.runtime-abort", "Forces a runtime-abort crash", RuntimeAbort);
}

}  // namespace tandemere::client
