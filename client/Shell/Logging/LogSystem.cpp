#include "client/Shell/Logging/LogSystem.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "schemas/logging_generated.h"

namespace tandemere::client {

TD_MESSAGE_FIELDS(FBLogEvent, v1::logging::log_crash::LogEvent, TD_FIELD(Message, VT_MESSAGE));

TD_MESSAGE_FIELDS(FBNonFatalCrashLogEvent, v1::logging::log_crash::NonFatalCrashLogEvent,
                  TD_FIELD(Message, VT_MESSAGE));

/// Binds the log system, which forwards to the host from before any service is initialised, and its commands.
class LogSystemInstaller final : public engine::Installer {
 public:
  static void Install(di::Container& container) {
    container.Bind<LogSystem>().Eager().OnInstantiated(&LogSystem::StartForwarding);
    container.Bind<LogSystemCommands>().WithInterfaces().Eager();
  }

  void InstallBindings(di::Container& container) override { Install(container); }
};

namespace {

/// One switch for each level, in the order of `LogType`: error, assert, warning, log, exception.
using LevelTable = std::array<std::atomic<bool>, 5>;

LevelTable log_level_default{true, true, false, false, true};
LevelTable log_level_verbose{true, true, true, true, true};
std::atomic<LevelTable*> log_level_current = &log_level_default;

/// The instance, and with it its bridge, stays until the sends in progress have ended. They are counted, not locked,
/// because the host may wait in one for the main thread, which must stay free to log. The instance may be destroyed
/// while the process exits, so none of this is.
std::mutex instance_mutex;
LogSystem* instance = nullptr;
int sends_in_progress = 0;
std::condition_variable& send_ended = *new std::condition_variable;

/// The instance, to be given back with `EndSend`, or null.
LogSystem* BeginSend() {
  const std::lock_guard lock(instance_mutex);
  if (instance) ++sends_in_progress;
  return instance;
}

void EndSend() {
  const std::lock_guard lock(instance_mutex);
  --sends_in_progress;
  send_ended.notify_all();
}

void RequireKnown(LogType type) {
  if (type > LogType::Exception) throw core::OutOfRangeError(core::Format("There is no \"logType\" {0}", type));
}

std::atomic<bool>& SwitchOf(LogType type) {
  RequireKnown(type);
  return (*log_level_current)[static_cast<size_t>(type)];
}

/// These reach the host through the engine log, which adds the stack trace.
bool IsFailure(LogType type) { return type == LogType::Error || type == LogType::Exception; }

}  // namespace

void LogSystem::StartForwarding() {
  hook_ = core::Log::SubscribeAnyThread(&LogSystem::HandleLog);
  const std::lock_guard lock(instance_mutex);
  instance = this;
}

LogSystem::~LogSystem() {
  std::unique_lock lock(instance_mutex);
  if (instance == this) instance = nullptr;
  send_ended.wait(lock, [] { return sends_in_progress == 0; });
}

void LogSystem::Execute(const LogValue& value, LogType type, CallSite site) {
  if (IsLogTypeEnabled(type)) Force(type, value, site);
}

void LogSystem::Force(LogType type, const LogValue& value, CallSite site) {
  const LogValue message = CreateMessage(value, site);
  EngineLog(type, message);
  if (!IsFailure(type)) SendToBridge(message.Text);
}

void LogSystem::EngineLog(LogType type, const LogValue& message) {
  RequireKnown(type);
  if (type == LogType::Exception) {
    core::Log::Exception(core::Require(message.Exception, "exception to log"));
  } else if (type != LogType::Assert) {
    core::Log::Write(type, message.Exception ? core::Describe(*message.Exception) : message.Text);
  }
}

LogValue LogSystem::CreateMessage(const LogValue& value, CallSite site) {
  if (value.Exception) return value;
  return LogValue("[{0} {1}] {2}", core::FileStem(site.FilePath), site.MemberName(), value.Text);
}

bool LogSystem::IsLogTypeEnabled(LogType type) { return SwitchOf(type); }

void LogSystem::SetLogTypeEnabled(LogType type, bool enabled) { SwitchOf(type) = enabled; }

void LogSystem::UpdateLogLevelDictionary(bool verbose) {
  log_level_current = verbose ? &log_level_verbose : &log_level_default;
}

void LogSystem::HandleLog(const core::LogLine& line) {
  if (!IsFailure(line.Kind)) return;
  const char* prefix = line.Kind == LogType::Exception ? "[EngineException] " : "[EngineError] ";
  SendToBridge(prefix + line.Text + "\n" + line.Trace);
}

void LogSystem::SendToBridge(const std::string& message) {
  // Whatever the host's handler makes us log must not come back to it.
  thread_local bool sending = false;
  const LogSystem* const system = sending ? nullptr : BeginSend();
  if (system == nullptr) return;
  sending = true;
  try {
    system->bridge_->SendRequestToNative(FBLogEvent{message});
  } catch (...) {
    // There is no host at start-up and at shutdown, and reporting that would only be another line for it.
  }
  sending = false;
  EndSend();
}

void RegisterLogging(engine::Engine& engine) { engine.Register<LogSystemInstaller>(); }

namespace {

constexpr std::string_view kUnnamedNamespace = "(anonymous namespace)";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~';
}

}  // namespace

// The name is the last word before the first parameter list that lies outside template arguments. A lambda's signature
// begins with that of the function around it, so the same rule finds that function.
std::string_view CallSite::MemberName() const {
  std::string_view name;
  int template_depth = 0;
  for (size_t at = 0; at < Function.size();) {
    if (Function.substr(at).starts_with(kUnnamedNamespace)) {
      at += kUnnamedNamespace.size();
    } else if (template_depth == 0 && IsNameCharacter(Function[at])) {
      const size_t start = at;
      while (at < Function.size() && IsNameCharacter(Function[at])) ++at;
      name = Function.substr(start, at - start);
      if (name == "operator") break;
    } else {
      const char c = Function[at++];
      if (c == '(' && template_depth == 0) break;
      if (c == '<') ++template_depth;
      if (c == '>') --template_depth;
    }
  }
  return name;
}

}  // namespace tandemere::client
