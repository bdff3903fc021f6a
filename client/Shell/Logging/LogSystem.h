#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "platform/di/Container.h"

/// The place where this macro is written.
#define TD_CALL_SITE (::tandemere::client::CallSite{__FILE__, __PRETTY_FUNCTION__})

namespace tandemere::console {
class Console;
}

namespace tandemere::engine {
class Preferences;
}

namespace tandemere::client {

class KestryBridgeSystem;

/// Where a log line comes from.
struct CallSite {
  std::string_view FilePath;
  /// A function's signature as the compiler prints it, or just a name.
  std::string_view Function;

  /// The function's bare name. Inside a lambda it is that of the function around it.
  std::string_view MemberName() const;
};

/// A line's level.
using LogType = core::LogKind;

/// What a log call was given: a text, or an exception that outlives the call.
struct LogValue {
  std::string Text;
  const std::exception* Exception = nullptr;

  /// The text as it stands: braces in it mean nothing.
  explicit LogValue(std::string_view text) : Text(text) {}
  explicit LogValue(const std::exception& error) : Text(error.what()), Exception(&error) {}

  template <class First, class... Rest>
  LogValue(std::string_view pattern, const First& first, const Rest&... rest)
      : Text(core::Format(pattern, first, rest...)) {}
};

/// The client's one logging front; features call it through the macros of Log.h.
///
/// The static operations work from any thread and at any time. While the one instance exists, info, warning and assert
/// lines also go to the host, and so does every error and exception in the engine log, whoever wrote it. A level that
/// doesn't exist throws `core::OutOfRangeError`; a missing host never makes a call fail.
class LogSystem {
 public:
  static void Describe(di::Dependencies<LogSystem>& needs) { needs.Injected(&LogSystem::bridge_); }
  ~LogSystem();

  /// Makes this the instance that forwards lines to the host, until it is destroyed.
  void StartForwarding();

  /// Writes a line if its level is on.
  static void Execute(const LogValue& value, LogType type, CallSite site);
  /// Writes a line whether or not its level is on.
  static void Force(LogType type, const LogValue& value, CallSite site);
  /// Writes to the engine log alone, with no check and no formatting. Asserts write nothing, and the exception level
  /// throws unless it is given an exception.
  static void EngineLog(LogType type, const LogValue& message);
  /// "[File Member] text"; an exception stays as it is.
  static LogValue CreateMessage(const LogValue& value, CallSite site);

  static bool IsLogTypeEnabled(LogType type);
  /// Changes the table in force, which keeps the change when it next comes into force.
  static void SetLogTypeEnabled(LogType type, bool enabled);
  /// Switches between the table with every level on and the default one: asserts, errors and exceptions.
  static void UpdateLogLevelDictionary(bool verbose);

 private:
  static void HandleLog(const core::LogLine& line);
  static void SendToBridge(const std::string& message);

  KestryBridgeSystem* bridge_ = nullptr;
  core::Subscription hook_;
};

/// The `logging.*` console commands. Verbose logging, once enabled, stays on for later runs on the device.
class LogSystemCommands final : public di::IInitializable, public di::IDisposable {
 public:
  static void Describe(di::Dependencies<LogSystemCommands>& needs) {
    needs.Injected(&LogSystemCommands::console_);
    needs.Injected(&LogSystemCommands::preferences_);
  }

  void Initialize() override;
  void Dispose() override { commands_.Reset(); }

 private:
  void EnableVerboseLogging();
  void DisableVerboseLogging();
  static void TestError();
  static void TestError2();
  static void TestException();

  console::Console* console_ = nullptr;
  engine::Preferences* preferences_ = nullptr;
  core::Subscriptions commands_;
};

}  // namespace tandemere::client
