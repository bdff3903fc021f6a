#include "simulation/model/RuntimePlayer.h"

#include "platform/lockstep/ecs/FrameSerializer.h"

namespace tandemere::sim {

RuntimePlayer RuntimePlayer::FromByteArray(ByteSpan bytes) {
  RuntimePlayer player;
  BitStream stream = BitStream::Reader(bytes);
  player.Serialize(stream);
  return player;
}

void RuntimePlayer::SerializeUserData(BitStream& stream) {
  // The three state records travel as they lie in memory, which includes the avatar's reserved word.
  stream.Serialize(AccountID);
  stream.SerializeBytes(&AvatarState, sizeof AvatarState);
  stream.Serialize(DisplayName);
  stream.SerializeBytes(&OverlayState, sizeof OverlayState);
  BitStreamExtensions::Serialize(stream, PartyID, PlayerJoinMode, PlayerSpawnStrategy, Position, RotationEuler);
  stream.SerializeBytes(&VoiceChatState, sizeof VoiceChatState);
}

}  // namespace tandemere::sim
