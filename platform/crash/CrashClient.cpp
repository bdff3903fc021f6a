/*
 * Stores crash reports on disk, posts them from there, and catches signals that kill the process.
 * Send writes to the store before Flush starts the PostAll task, so a report that can't be posted
 * now stays for a later flush. On a fatal signal the handler writes a plain file at the path
 * chosen in OnCreate, and the store turns it into a report when it is next opened on that folder.
 * The handlers and their buffers are global, so one crash file path is in force at a time.
 */
#include "platform/crash/CrashClient.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <atomic>
#include <climits>
#include <csignal>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/engine/scene/Engine.h"
#include "platform/http/Http.h"

namespace tandemere::crash {
namespace {

/// Whether a status says that the report itself is at fault (malformed, too large), so that sending it again can't
/// help and it would hold up all later ones.
bool IsRefusal(int status) { return status == 400 || status == 413 || status == 415 || status == 422; }

}  // namespace

void Configuration::Describe(engine::Fields<Configuration>& fields) {
  fields.Authored("endpoint", &Configuration::Endpoint);
  fields.Authored("sampling", &Configuration::Sampling);
  fields.Authored("reportsPerMinute", &Configuration::ReportsPerMinute);
  fields.Authored("numberOfLogs", &Configuration::NumberOfLogs);
  fields.Authored("reportFilter", &Configuration::ReportFilter);
}

void CrashClient::Describe(engine::Fields<CrashClient>& fields) {
  fields.Authored("configuration", &CrashClient::configuration_);
}

Configuration CrashClient::GetConfiguration() const {
  // The copy is made under the lock, so the caller can read it while another thread configures.
  const std::lock_guard lock(configuration_mutex_);
  return configuration_;
}

void CrashClient::Configure(Configuration configuration) {
  const std::lock_guard lock(configuration_mutex_);
  configuration_ = std::move(configuration);
}

void CrashClient::Send(const Report& report) {
  if (!store_) return;
  store_->Add(report);
  Flush();
}

void CrashClient::Flush() {
  // While a flush runs no second one is needed: PostAll lists the store again after each report
  // and so comes to those added meanwhile.
  if (store_ && !IsFlushing() && !GetConfiguration().Endpoint.empty()) flush_ = Start(PostAll());
}

void CrashClient::OnCreate() {
  const std::string& data_folder = GetEngine().Settings().DataFolder;
  if (data_folder.empty()) return;
  // Opening the store imports the crash files of earlier runs. Nothing is posted yet; they go with
  // the next Send or Flush.
  store_.emplace(core::JoinPath(data_folder, "CrashReports"));
  native_crashes_ = CaptureNativeCrashes(store_->NewCrashFilePath());
}

tasks::Task<> CrashClient::PostAll() {
  for (auto ids = store_->Ids(); !ids.empty(); ids = store_->Ids()) {
    // ids keeps its value over the wait, so Remove takes away the very report that was posted,
    // whatever Send has added since.
    const bool dealt_with = co_await Post(store_->Read(ids.front()));
    if (!dealt_with) break;
    store_->Remove(ids.front());
  }
}

tasks::Task<bool> CrashClient::Post(StoredReport report) {
  http::Request request{.Url = GetConfiguration().Endpoint};
  request.Form.push_back({"report", "report.json", std::move(report.Json)});
  for (auto& [name, content] : report.Attachments) request.Form.push_back({"attachment", name, std::move(content)});
  try {
    co_await http::Fetch(std::move(request));
    co_return true;
  } catch (const http::RequestError& error) {
    // Only a warning: an error would be reported in its turn.
    core::Log::Warning(core::Format("A crash report was not delivered: {0}", error.what()));
    // True has PostAll delete the report like a delivered one: a 413 drops it, while a 503 keeps
    // it and ends the flush.
    co_return IsRefusal(error.Status);
  }
}

namespace {

// The reason ends in a newline because ImportCrashes takes the file's first line as the report's
// message.
struct FatalSignal {
  int Number;
  std::string_view Reason;
};

constexpr std::array kFatalSignals{
    FatalSignal{SIGABRT, "SIGABRT: abort\n"},          FatalSignal{SIGBUS, "SIGBUS: bus error\n"},
    FatalSignal{SIGFPE, "SIGFPE: arithmetic error\n"}, FatalSignal{SIGILL, "SIGILL: illegal instruction\n"},
    FatalSignal{SIGTRAP, "SIGTRAP: trap\n"},           FatalSignal{SIGSEGV, "SIGSEGV: access violation\n"}};
constexpr unsigned kSecondsToFindNames = 20;

// What the handler needs is set aside beforehand, since it can't count on the heap or, after an overflow, the stack.
std::array<char, PATH_MAX> crash_file;
std::array<char, 1 << 20> handler_stack;
std::atomic_flag crashing;

void Write(int file, std::string_view text) { std::ignore = write(file, text.data(), text.size()); }

void WriteCrashFile(int signal) {
  const int file = open(crash_file.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0) return;
  // The search can't miss, as the handler is installed only for signals in the table.
  Write(file, std::ranges::find(kFatalSignals, signal, &FatalSignal::Number)->Reason);
  std::array<void*, 64> frames;
  // This writes straight to the file without malloc, so the addresses are out before the riskier
  // step below.
  backtrace_symbols_fd(frames.data(), backtrace(frames.data(), frames.size()), file);

  // The addresses are safely written. Finding their names allocates and locks, which may hang or crash a damaged
  // process; the alarm or the second signal then ends it.
  alarm(kSecondsToFindNames);
  Write(file, "\n" + core::StackTrace::Capture(1).ToString());
  close(file);
}

void OnFatalSignal(int signal) {
  if (!crashing.test_and_set()) WriteCrashFile(signal);
  // SA_RESETHAND has put back the default action, so raising the signal again ends the process
  // with that signal as the cause.
  raise(signal);
}

bool HasHandler(int signal, void (*handler)(int)) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == handler;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  // SA_ONSTACK lets the handler run after a stack overflow. With SA_RESETHAND and SA_NODEFER, a
  // repeat of the same signal inside the handler ends the process at once, instead of entering it
  // again or being held back.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  for (const FatalSignal& signal : kFatalSignals) {
    if (HasHandler(signal.Number, SIG_DFL)) sigaction(signal.Number, &action, nullptr);
  }
  stack_t stack{};
  // An alternate stack belongs to one thread, here the caller's. One that is already set is kept.
  if (sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE) == 0) return;
  stack = {.ss_sp = handler_stack.data(), .ss_size = handler_stack.size()};
  sigaltstack(&stack, nullptr);
}

void RemoveHandlers() {
  for (const FatalSignal& signal : kFatalSignals) {
    // A handler that other code has installed since then stays.
    if (HasHandler(signal.Number, OnFatalSignal)) std::signal(signal.Number, SIG_DFL);
  }
  stack_t stack{};
  if (sigaltstack(nullptr, &stack) != 0 || stack.ss_sp != handler_stack.data()) return;
  stack = {.ss_flags = SS_DISABLE};
  sigaltstack(&stack, nullptr);
}

// The page allows no access, so the write raises a signal; volatile keeps the compiler from
// dropping it.
void WriteToForbiddenMemory() {
  *static_cast<volatile char*>(mmap(nullptr, 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) = 0;
}

}  // namespace

core::Subscription CaptureNativeCrashes(const std::string& file) {
  if (file.size() >= crash_file.size()) return {};
  // The extra character is the terminating null that open needs. The path has to be complete
  // before the handlers go in.
  std::ranges::copy_n(file.c_str(), std::ssize(file) + 1, crash_file.begin());
  // The first capture loads the unwinder, which a signal handler must not be the one to do.
  core::StackTrace::Capture();
  InstallHandlers();
  return core::Subscription(RemoveHandlers);
}

void ForceCrash(CrashCategory category) {
  switch (category) {
    case CrashCategory::AccessViolation: WriteToForbiddenMemory(); break;
    // This call and the next two don't return, so they need no break. The abort at the end serves
    // the remaining cases.
    case CrashCategory::FatalError: __builtin_trap();
    case CrashCategory::PureVirtualFunction: abi::__cxa_pure_virtual();
    case CrashCategory::RuntimeAbort: std::terminate();
    case CrashCategory::Abort: break;
  }
  std::abort();
}

}  // namespace tandemere::crash
