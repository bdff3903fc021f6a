#include "client/Shell/Logging/FlatBuffers/LogMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/logging_generated.h"

namespace tandemere::client {

namespace wire = v1::logging::log_crash;

void FBLogEvent::FromFlatBuffer(const TableView& table) { table.Read(wire::LogEvent::VT_MESSAGE, Message); }

void FBLogEvent::ToFlatBuffer(TableWriter& table) const { table.Write(wire::LogEvent::VT_MESSAGE, Message); }

void FBNonFatalCrashLogEvent::FromFlatBuffer(const TableView& table) {
  table.Read(wire::NonFatalCrashLogEvent::VT_MESSAGE, Message);
}

void FBNonFatalCrashLogEvent::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::NonFatalCrashLogEvent::VT_MESSAGE, Message);
}

}  // namespace tandemere::client
