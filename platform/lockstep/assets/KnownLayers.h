#pragma once

#include <string_view>

namespace tandemere::lockstep {

class AssetDatabase;

/// For checking content at load. A session chooses its map and its configuration apart, so any configuration's layers
/// will do.
bool IsKnownLayer(const AssetDatabase& assets, std::string_view name);

}  // namespace tandemere::lockstep
