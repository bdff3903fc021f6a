#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/core/Enum.h"
#include "platform/core/Signal.h"

namespace tandemere::core {

enum class LogKind : uint8_t { Error, Assert, Warning, Log, Exception };
TD_ENUM_NAMES(LogKind, Error, Assert, Warning, Log, Exception)

struct LogLine {
  LogKind Kind = LogKind::Log;
  std::string Text;
  /// Never empty for errors, asserts and exceptions.
  std::string Trace;
};

/// The engine log: writes each line to standard error and tells its listeners. Usable from any thread.
///
/// A line that a listener writes while it is being told of another is printed but reaches no listener, and a listener's
/// exception is printed and goes no further, so logging can neither recurse nor throw.
class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  static void Write(LogKind kind, std::string text);
  static void Info(std::string text) { Write(LogKind::Log, std::move(text)); }
  static void Warning(std::string text) { Write(LogKind::Warning, std::move(text)); }
  static void Error(std::string text) { Write(LogKind::Error, std::move(text)); }
  static void Exception(const std::exception& error);
  static void Exception(const std::exception_ptr& error);

  /// Hears the lines that are written on the subscribing thread, which is the engine's main thread.
  static Subscription SubscribeMainThread(Listener listener);
  /// Hears every line, on the thread that wrote it. Unsubscribing waits for calls in progress on other threads.
  static Subscription SubscribeAnyThread(Listener listener);
};

/// Calls into code of a layer above: whatever it throws is logged, and false is returned.
template <class Action>
bool Guarded(Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    Log::Exception(std::current_exception());
    return false;
  }
}

}  // namespace tandemere::core
