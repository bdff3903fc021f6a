/*
 * Keeps the stored verbose switch and the level table of `LogSystem` in step: start-up applies the
 * preference, and the two verbose commands change both at once.
 */
#include "client/Shell/Logging/LogSystem.h"

#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/core/Errors.h"
#include "platform/engine/assets/Preferences.h"

namespace tandemere::client {
namespace {

constexpr char kVerboseLoggingKey[] = "VERBOSE_LOGGING_KEY";

}  // namespace

void LogSystemCommands::Initialize() {
  // Without a stored 1 the table in force stays as it is. It is static, so it may have been chosen
  // before this object existed.
  if (preferences_->GetInt(kVerboseLoggingKey) == 1) LogSystem::UpdateLogLevelDictionary(true);

  commands_ += console_->Add("logging.enable-verbose", "Enables verbose logging", this,
                             &LogSystemCommands::EnableVerboseLogging);
  commands_ += console_->Add("logging.disable-verbose", "Disables verbose logging", this,
                             &LogSystemCommands::DisableVerboseLogging);
  // Stores nothing, so unlike the verbose switch this change ends with the process.
  commands_ += console_->Add("logging.set-log-type-enabled type enabled", "Enables or disables target log type",
                             &LogSystem::SetLogTypeEnabled);
  commands_ += console_->Add("logging.test-error", "", &TestError);
  commands_ += console_->Add("logging.test-error-2", "", &TestError2);
  commands_ += console_->Add("logging.test-exception", "", &TestException);
}

void LogSystemCommands::EnableVerboseLogging() {
  preferences_->SetInt(kVerboseLoggingKey, 1);
  LogSystem::UpdateLogLevelDictionary(true);
}

void LogSystemCommands::DisableVerboseLogging() {
  // With the key gone, the comparison with 1 fails at the next start.
  preferences_->Delete(kVerboseLoggingKey);
  LogSystem::UpdateLogLevelDictionary(false);
}

// Skips the level check and the "[File Member]" prefix, yet the engine log's hook still forwards
// it.
void LogSystemCommands::TestError() { core::Log::Error("This is an error written straight to the engine log!"); }

void LogSystemCommands::TestError2() { TD_LOG_ERROR("This is an error handled by LogSystem.LogError!"); }

void LogSystemCommands::TestException() { throw core::Error("This is an exception!"); }

}  // namespace tandemere::client
