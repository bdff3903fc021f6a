#pragma once

#include <cstddef>

namespace tandemere {

/// How often this thread has called `operator new` since it started. The benchmarks replace it to count, so that
/// one can tell what allocates nothing.
size_t AllocationsOnThisThread();

}  // namespace tandemere
