/*
 * Rebuilds a session's configuration from bytes; the game's own fields pass through the stream as
 * mode first, then flags, an order both ends must share.
 */
#include "simulation/model/RuntimeConfig.h"

#include "platform/lockstep/ecs/FrameSerializer.h"

namespace tandemere::sim {

RuntimeConfig RuntimeConfig::FromByteArray(ByteSpan bytes) {
  RuntimeConfig config;
  BitStream stream = BitStream::Reader(bytes);
  config.Serialize(stream);
  return config;
}

void RuntimeConfig::SerializeUserData(BitStream& stream) {
  BitStreamExtensions::Serialize(stream, GameMode, FeatureFlags);
}

}  // namespace tandemere::sim
