#include "simulation/model/Frame.h"

#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "simulation/model/RuntimeConfig.h"
#include "simulation/model/RuntimePlayer.h"

namespace tandemere::sim {
namespace {

size_t CheckedSlot(int player) {
  if (player < 0 || player >= Input::MAX_COUNT) throw core::OutOfRangeError("player is out of range");
  return player;
}

}  // namespace

Frame::Frame(FrameContext& context)
    : lockstep::Frame(context),
      RuntimeConfig(static_cast<const sim::RuntimeConfig&>(*context.Config)),
      Events(*this),
      Signals(*this) {}

const Input& Frame::GetPlayerInput(int player) const { return Globals().Inputs[CheckedSlot(player)]; }

void Frame::SetPlayerInput(int player, const Input& input) {
  Input& stored = Globals().Inputs[CheckedSlot(player)];
  stored.Direction = input.Direction;
  stored.Button0.Update(Number, input.Button0.IsDown());
  stored.Button1.Update(Number, input.Button1.IsDown());
  stored.ReservedButton0.Update(Number, input.ReservedButton0.IsDown());
}

const RuntimePlayer* Frame::GetPlayerData(PlayerRef player) const {
  return static_cast<const RuntimePlayer*>(lockstep::Frame::GetPlayerData(player));
}

void Frame::ApplyInput(int slot, ByteSpan input) {
  BitStream stream = BitStream::Reader(input);
  FrameSerializer serializer(stream);
  SetPlayerInput(slot, input.empty() ? Input{} : Input::Read(serializer));
}

}  // namespace tandemere::sim
