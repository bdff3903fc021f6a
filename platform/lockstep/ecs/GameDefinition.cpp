/*
 * Writes, reads and prints the configuration of a session. One routine serves both directions, so
 * the order of its calls is the wire format, with the game's own fields last.
 */
#include "platform/lockstep/ecs/GameDefinition.h"

#include <fmt/core.h>

namespace tandemere::lockstep {

void RuntimeConfig::Serialize(BitStream& stream) {
  stream.Serialize(Seed);
  stream.Serialize(Map.Id.Value);
  stream.Serialize(SimulationConfig.Id.Value);
  SerializeUserData(stream);
}

std::string RuntimeConfig::Dump() const {
  return fmt::format("\nSeed: {}\nMap.Guid: {}\nSimulationConfig.Guid: {} \n", Seed, Map.ToString(),
                     SimulationConfig.ToString());
}

Bytes RuntimeConfig::ToByteArray(const RuntimeConfig& config) {
  BitStream stream = BitStream::Writer(kMaxRecordBytes);
  const_cast<RuntimeConfig&>(config).Serialize(stream);  // Writing changes nothing.
  return stream.ToBytes();
}

}  // namespace tandemere::lockstep
