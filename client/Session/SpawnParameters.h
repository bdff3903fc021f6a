#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {

enum class SpawnType : int32_t { Entrypoint, NearPosition, NearUser, NearParty };
TD_ENUM_NAMES(SpawnType, Entrypoint, NearPosition, NearUser, NearParty)

/// Where the local player is placed in a space.
struct SpawnParameters {
  client::SpawnType SpawnType = client::SpawnType::Entrypoint;
  /// The account or party to appear near.
  std::optional<std::string> TargetID;
  engine::Vec3 TargetPosition{0};
  engine::Quat TargetRotation = engine::kIdentity;
};

}  // namespace tandemere::client
