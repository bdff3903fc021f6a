/*
 * Hashes raw memory by folding it four bytes at a time, starting from 0.
 */
#include "platform/lockstep/ecs/Hash.h"

#include <cstring>

namespace tandemere::lockstep {

int32_t detail::HashWords(const void* data, size_t size) {
  int32_t hash = 0;
  for (size_t offset = 0; offset < size; offset += sizeof(int32_t)) {
    int32_t word = 0;
    // Copies a whole word each time, so `size` has to be a multiple of four.
    std::memcpy(&word, static_cast<const std::byte*>(data) + offset, sizeof word);
    hash = FoldHash(hash, word);
  }
  return hash;
}

}  // namespace tandemere::lockstep
