#pragma once

#include <cstdint>

#include "platform/core/Guid.h"

namespace tandemere::client {

/// The same id for the same seed on every device, whichever version of the client it runs.
core::Guid GenerateSeededGUID(int32_t seed);

}  // namespace tandemere::client
