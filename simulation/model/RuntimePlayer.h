#pragma once

#include <optional>
#include <string>

#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::sim {

/// What a device says about its own player. It is taken as it arrives: the enumerations may hold any value and the
/// texts may be of any length.
class RuntimePlayer final : public lockstep::RuntimePlayer {
 public:
  /// Identifies the user across rejoins.
  std::optional<std::string> AccountID;
  sim::AvatarState AvatarState;
  std::optional<std::string> DisplayName;
  sim::OverlayState OverlayState;
  /// The breakout party that the user is in; absent or empty for none.
  std::optional<std::string> PartyID;
  sim::PlayerJoinMode PlayerJoinMode{};
  sim::PlayerSpawnStrategy PlayerSpawnStrategy{};
  FPVector3 Position;
  /// In degrees.
  FPVector3 RotationEuler;
  sim::VoiceChatState VoiceChatState;

  /// Throws `SerializationError` for truncated bytes.
  static RuntimePlayer FromByteArray(ByteSpan bytes) {
    RuntimePlayer player;
    BitStream stream = BitStream::Reader(bytes);
    player.Serialize(stream);
    return player;
  }

  void SerializeUserData(BitStream& stream) override {
    // The three state records travel as they lie in memory, which includes the avatar's reserved word.
    stream.Serialize(AccountID);
    stream.SerializeBytes(&AvatarState, sizeof AvatarState);
    stream.Serialize(DisplayName);
    stream.SerializeBytes(&OverlayState, sizeof OverlayState);
    BitStreamExtensions::Serialize(stream, PartyID, PlayerJoinMode, PlayerSpawnStrategy, Position, RotationEuler);
    stream.SerializeBytes(&VoiceChatState, sizeof VoiceChatState);
  }
  bool BelongsTo(std::string_view userId) const override { return AccountID == userId; }
};

}  // namespace tandemere::sim
