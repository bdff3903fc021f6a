#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lockstep/ecs/BitStream.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/RuntimeConfig.h"

namespace tandemere::lockstep {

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

}  // namespace tandemere::lockstep
