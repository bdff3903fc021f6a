#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// One line for the host's log.
struct FBLogEvent {
  static constexpr auto kPayload = MessagePayload::tandemere_v1_logging_log_crash_LogEvent;

  std::optional<std::string> Message;

  TD_MESSAGE_MODEL;
};

/// A failure that the client survived. Nothing sends it at present.
struct FBNonFatalCrashLogEvent {
  static constexpr auto kPayload = MessagePayload::tandemere_v1_logging_log_crash_NonFatalCrashLogEvent;

  std::optional<std::string> Message;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
