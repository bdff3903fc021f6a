#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Signal.h"

namespace tandemere::crash {

/// While the token lives, a fatal signal writes its name and the stack trace to a file before it ends the process.
///
/// Signals that already have a handler stay with it: a Java host raises some of them in its ordinary work, and aborts,
/// which is caught here, on those that it finds fatal. A second call takes over from the first.
core::Subscription CaptureNativeCrashes(const std::string& file);

enum class CrashCategory : int32_t { AccessViolation, FatalError, Abort, PureVirtualFunction, RuntimeAbort };

/// Really crashes the process, to try crash reporting out.
[[noreturn]] void ForceCrash(CrashCategory category);

}  // namespace tandemere::crash
