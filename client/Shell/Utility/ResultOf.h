#pragma once

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

/// Runs the work that the host asked for, and gives the code to answer with: `Error` when it throws, which is logged.
/// A cancellation passes through.
tasks::Task<ResultCode> ResultOf(tasks::Task<> work);

}  // namespace tandemere::client
