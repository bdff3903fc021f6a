#include "bench/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t allocations = 0;
}

// Replaced for the whole program, to count. The other forms of new and delete call these.
void* operator new(size_t size) {
  ++allocations;
  if (void* const memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace tandemere {

size_t AllocationsOnThisThread() { return allocations; }

}  // namespace tandemere
