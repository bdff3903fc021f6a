#include "platform/lockstep/assets/AssetRef.h"

#include <fmt/core.h>
#include <xxhash.h>

namespace tandemere::lockstep {

AssetGuid AssetGuid::FromPath(std::string_view path) {
  if (path.empty()) return {};
  // The top bit is reserved for assets made at run time.
  return {static_cast<int64_t>(XXH64(path.data(), path.size(), 0) >> 1)};
}

std::string AssetGuid::ToString() const { return fmt::format("[{:016X}]", static_cast<uint64_t>(Value)); }

}  // namespace tandemere::lockstep
