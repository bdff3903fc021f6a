#pragma once

#include <array>
#include <memory>

#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/RuntimePlayer.h"

namespace tandemere::lockstep {

/// The last record of each player slot, or null.
class PlayerRecords {
 public:
  std::array<std::shared_ptr<RuntimePlayer>, kMaxPlayers> BySlot;
};

}  // namespace tandemere::lockstep
