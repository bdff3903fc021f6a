#pragma once

#include <cstdint>
#include <string>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/BitStream.h"

namespace tandemere::lockstep {

class Map;
class SimulationConfig;

/// The largest wire form of a `RuntimeConfig` or a `RuntimePlayer`.
inline constexpr size_t kMaxRecordBytes = 8192;

/// What the device that starts a session chooses for everyone. A game derives from it to add fields.
class RuntimeConfig {
 public:
  int32_t Seed = 0;
  AssetRef<lockstep::Map> Map;
  AssetRef<lockstep::SimulationConfig> SimulationConfig;

  RuntimeConfig() = default;
  RuntimeConfig(const RuntimeConfig&) = default;
  RuntimeConfig& operator=(const RuntimeConfig&) = default;
  virtual ~RuntimeConfig() = default;

  void Serialize(BitStream& stream);
  /// The game's fields, which follow the three above.
  virtual void SerializeUserData(BitStream&) {}
  std::string Dump() const;

  static Bytes ToByteArray(const RuntimeConfig& config);
};

}  // namespace tandemere::lockstep
