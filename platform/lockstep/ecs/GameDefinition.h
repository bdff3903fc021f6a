#pragma once

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/BitStream.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

class CommandRegistry;
class FrameContext;
class Map;
class Schema;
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

  void Serialize(BitStream& stream) {
    stream.Serialize(Seed);
    stream.Serialize(Map.Id.Value);
    stream.Serialize(SimulationConfig.Id.Value);
    SerializeUserData(stream);
  }
  /// The game's fields, which follow the three above.
  virtual void SerializeUserData(BitStream&) {}
  std::string Dump() const {
    return fmt::format("\nSeed: {}\nMap.Guid: {}\nSimulationConfig.Guid: {} \n", Seed, Map.ToString(),
                       SimulationConfig.ToString());
  }

  static Bytes ToByteArray(const RuntimeConfig& config) {
    BitStream stream = BitStream::Writer(kMaxRecordBytes);
    const_cast<RuntimeConfig&>(config).Serialize(stream);  // Writing changes nothing.
    return stream.ToBytes();
  }
};

/// What a device says about its own player, on joining and whenever it changes. The game supplies the fields.
class RuntimePlayer {
 public:
  RuntimePlayer() = default;
  RuntimePlayer(const RuntimePlayer&) = default;
  RuntimePlayer& operator=(const RuntimePlayer&) = default;
  virtual ~RuntimePlayer() = default;

  void Serialize(BitStream& stream) { SerializeUserData(stream); }
  virtual void SerializeUserData(BitStream& stream) = 0;
  /// Whether the user whom the service authenticated as `userId` may send this record.
  virtual bool BelongsTo(std::string_view /*userId*/) const { return true; }
  std::string Dump() const { return {}; }

  /// Throws `SerializationError` for a record over `kMaxRecordBytes`.
  static Bytes ToByteArray(const RuntimePlayer& player) {
    BitStream stream = BitStream::Writer(kMaxRecordBytes);
    const_cast<RuntimePlayer&>(player).Serialize(stream);  // Writing changes nothing.
    return stream.ToBytes();
  }
};

/// The last record of each player slot, or null.
class PlayerRecords {
 public:
  std::array<std::shared_ptr<RuntimePlayer>, kMaxPlayers> BySlot;
};

/// Everything that the framework needs from a game. It has no state, and outlives the assets and simulations made
/// from it.
class GameDefinition {
 public:
  virtual ~GameDefinition() = default;

  /// Adds the components, globals and asset classes of the modules that the game uses, and then its own.
  virtual void RegisterTypes(Schema& schema) const = 0;
  virtual std::unique_ptr<RuntimeConfig> CreateRuntimeConfig() const = 0;
  virtual std::unique_ptr<RuntimePlayer> CreateRuntimePlayer() const = 0;
  virtual std::unique_ptr<Frame> CreateFrame(FrameContext& context) const = 0;
  /// The top-level systems in running order. `config` is of the game's own class, as it is below.
  virtual SystemList CreateSystems(const RuntimeConfig& config, const SimulationConfig& simulationConfig) const = 0;
  virtual void AddCommands(CommandRegistry& commands, const RuntimeConfig& config,
                           const SimulationConfig& simulationConfig) const = 0;
};

}  // namespace tandemere::lockstep
