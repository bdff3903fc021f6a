/*
 * Edits only the sender's own set of muted controllers, then raises a presentation update for the
 * target, whose own components stay unchanged.
 */
#include "simulation/model/commands/SetPlayerMutedCommand.h"

#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/helpers/PresentationExtensions.h"

namespace tandemere::sim {

void SetPlayerMutedCommand::Serialize(BitStream& stream) {
  stream.Serialize(TargetPlayerControllerEntity.Index);
  stream.Serialize(TargetPlayerControllerEntity.Version);
  stream.Serialize(Value);
}

void SetPlayerMutedCommand::Execute(Frame& frame, EntityRef player_controller_entity, PlayerController) const {
  const EntityRef target = TargetPlayerControllerEntity;
  // Senders can't mute themselves, and a target without a PlayerController, such as one already
  // destroyed, is ignored without an update.
  if (target == player_controller_entity || !frame.Has<PlayerController>(target)) return;
  const auto muted = frame.Resolve(frame.Get<VoiceChat>(player_controller_entity).MutedPlayers);
  if (Value) {
    muted.Add(target);
  } else {
    muted.Remove(target);
  }
  PresentationExtensions::RaisePresentationStateUpdated(frame, target);
}

}  // namespace tandemere::sim
