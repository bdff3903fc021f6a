#include "platform/crash/NativeCrashes.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>

#include "platform/core/Errors.h"

namespace tandemere::crash {
namespace {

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
  Write(file, std::ranges::find(kFatalSignals, signal, &FatalSignal::Number)->Reason);
  std::array<void*, 64> frames;
  backtrace_symbols_fd(frames.data(), backtrace(frames.data(), frames.size()), file);

  // The addresses are safely written. Finding their names allocates and locks, which may hang or crash a damaged
  // process; the alarm or the second signal then ends it.
  alarm(kSecondsToFindNames);
  Write(file, "\n" + core::StackTrace::Capture(1).ToString());
  close(file);
}

void OnFatalSignal(int signal) {
  if (!crashing.test_and_set()) WriteCrashFile(signal);
  raise(signal);
}

bool HasHandler(int signal, void (*handler)(int)) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == handler;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  for (const FatalSignal& signal : kFatalSignals) {
    if (HasHandler(signal.Number, SIG_DFL)) sigaction(signal.Number, &action, nullptr);
  }
  stack_t stack{};
  if (sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE) == 0) return;
  stack = {.ss_sp = handler_stack.data(), .ss_size = handler_stack.size()};
  sigaltstack(&stack, nullptr);
}

void RemoveHandlers() {
  for (const FatalSignal& signal : kFatalSignals) {
    if (HasHandler(signal.Number, OnFatalSignal)) std::signal(signal.Number, SIG_DFL);
  }
  stack_t stack{};
  if (sigaltstack(nullptr, &stack) != 0 || stack.ss_sp != handler_stack.data()) return;
  stack = {.ss_flags = SS_DISABLE};
  sigaltstack(&stack, nullptr);
}

void WriteToForbiddenMemory() {
  *static_cast<volatile char*>(mmap(nullptr, 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) = 0;
}

}  // namespace

core::Subscription CaptureNativeCrashes(const std::string& file) {
  if (file.size() >= crash_file.size()) return {};
  std::ranges::copy_n(file.c_str(), std::ssize(file) + 1, crash_file.begin());
  // The first capture loads the unwinder, which a signal handler must not be the one to do.
  core::StackTrace::Capture();
  InstallHandlers();
  return core::Subscription(RemoveHandlers);
}

void ForceCrash(CrashCategory category) {
  switch (category) {
    case CrashCategory::AccessViolation: WriteToForbiddenMemory(); break;
    case CrashCategory::FatalError: __builtin_trap();
    case CrashCategory::PureVirtualFunction: abi::__cxa_pure_virtual();
    case CrashCategory::RuntimeAbort: std::terminate();
    case CrashCategory::Abort: break;
  }
  std::abort();
}

}  // namespace tandemere::crash
