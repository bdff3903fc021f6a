/*
 * Turns a player's record into wire bytes by running the game's own field serializer over a
 * size-limited writing stream.
 */
#include "platform/lockstep/ecs/RuntimePlayer.h"

#include "platform/lockstep/ecs/RuntimeConfig.h"

namespace tandemere::lockstep {

Bytes RuntimePlayer::ToByteArray(const RuntimePlayer& player) {
  BitStream stream = BitStream::Writer(kMaxRecordBytes);
  const_cast<RuntimePlayer&>(player).Serialize(stream);  // Writing changes nothing.
  return stream.ToBytes();
}

}  // namespace tandemere::lockstep
