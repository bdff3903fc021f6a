/*
 * Maps two log event types to their tables in the generated FlatBuffers schema, each through its
 * Message field alone.
 */
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/logging_generated.h"

namespace tandemere::client {

namespace wire = v1::logging::log_crash;

TD_MESSAGE_FIELDS(FBLogEvent, wire::LogEvent, TD_FIELD(Message, VT_MESSAGE));

TD_MESSAGE_FIELDS(FBNonFatalCrashLogEvent, wire::NonFatalCrashLogEvent, TD_FIELD(Message, VT_MESSAGE));

}  // namespace tandemere::client
