#pragma once

#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Picks the player model and the rules: `TD2` gives each player a controller, the others one character entity.
enum class GameMode : int32_t { Standard, Tag, Fishing, HexagonJump, TD2 };
TD_ENUM_NAMES(GameMode, Standard, Tag, Fishing, HexagonJump, TD2)

/// Switches that the device which starts a session sets for everyone.
struct FeatureFlags {
  static constexpr int32_t kHashSeed = 347;

  /// Adds the portal systems to `GameMode::Standard`.
  Bool32 Portals;
  TD_RECORD(FeatureFlags, Portals)
};

/// Decides everything that runs in a session. It reaches every device unchanged.
class RuntimeConfig final : public lockstep::RuntimeConfig {
 public:
  sim::FeatureFlags FeatureFlags;
  sim::GameMode GameMode = sim::GameMode::Standard;

  /// Throws `SerializationError` for truncated bytes.
  static RuntimeConfig FromByteArray(ByteSpan bytes) {
    RuntimeConfig config;
    BitStream stream = BitStream::Reader(bytes);
    config.Serialize(stream);
    return config;
  }

  void SerializeUserData(BitStream& stream) override { BitStreamExtensions::Serialize(stream, GameMode, FeatureFlags); }
};

}  // namespace tandemere::sim
