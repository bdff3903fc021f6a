/*
 * Derives asset ids from paths and reports failed lookups. A lookup by guid that fails goes
 * through the guid overload, which turns the id into text and hands it to the path overload, so
 * both kinds share one wording.
 */
#include "platform/lockstep/assets/AssetObject.h"

#include <fmt/core.h>
#include <xxhash.h>

#include "platform/core/Errors.h"
#include "platform/lockstep/ecs/Log.h"

namespace tandemere::lockstep {

AssetGuid AssetGuid::FromPath(std::string_view path) {
  if (path.empty()) return {};
  // The top bit is reserved for assets made at run time.
  return {static_cast<int64_t>(XXH64(path.data(), path.size(), 0) >> 1)};
}

// The cast to unsigned makes an id with the top bit set print as plain hex digits, not with a
// minus sign; 255 gives [00000000000000FF].
std::string AssetGuid::ToString() const { return fmt::format("[{:016X}]", static_cast<uint64_t>(Value)); }

}  // namespace tandemere::lockstep

namespace tandemere::lockstep::detail {

void LogFailedLookup(const AssetObject* found, AssetGuid guid, const std::type_info& expected) {
  if (guid.IsValid()) LogFailedLookup(found, guid.ToString(), expected);
}

void LogFailedLookup(const AssetObject* found, std::string_view path, const std::type_info& expected) {
  if (found) {
    Log::Error("Asset {} should be of class {} but is of class {}", path, core::TypeName(expected),
               core::TypeName(typeid(*found)));
  } else {
    Log::Error("Asset {} of class {} was not found", path, core::TypeName(expected));
  }
}

void ThrowMissingAsset(const std::type_info& expected) {
  throw core::InvalidOperationError("A required asset of class " + core::TypeName(expected) + " is missing");
}

}  // namespace tandemere::lockstep::detail
