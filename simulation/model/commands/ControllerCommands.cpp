/*
 * Carries out the commands that act on player controllers rather than on characters: creating AI
 * controllers, marking controllers for destruction, muting, and a few general tools. They run
 * inside the simulation, so what they write to the frame must come from the frame and the command
 * alone, or devices would drift apart. Input that doesn't fit is dropped without changing the
 * frame.
 */
#include "simulation/model/commands/ControllerCommands.h"

#include "platform/lockstep/ecs/Log.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"

namespace tandemere::sim {

void LogErrorCommand::Execute(Frame& frame, EntityRef, PlayerController) const {
  // A predicted tick may be simulated many times over.
  if (frame.IsVerified()) Log::Error("{0}", Message.value_or(""));
}

void CreateEntityCommand::Execute(Frame& frame, EntityRef, PlayerController) const { frame.Create(EntityPrototype); }

void CreateAIControllerCommand::Execute(Frame& frame, EntityRef, PlayerController player_controller) const {
  const std::string name = DisplayName.value_or("");
  // Checked before the random draw, so a rejected command leaves the RNG where it was.
  if (!String128::Fits(name)) {
    return Log::Error("CreateAIControllerCommand::Execute: {0} sending too long {1}.", player_controller.Player,
                      "DisplayName");
  }

  // Drawn from the frame's RNG so that all devices get the same colour. It then serves the avatar,
  // the circle and the name alike.
  const ColorRGBA color = OverlayState::Colors[frame.RNG.Next(0, static_cast<int>(OverlayState::Colors.size()))];
  AvatarState avatar = AvatarState::Fallback();
  avatar.SetFallbackPartsColor(color);
  const OverlayState overlay{
      .CircleColor = color, .DisplayNameColor = color, .BubbleIconSkin = 1, .BubbleSkin = 1, .CircleEnabled = true};
  // Built from the tick and the current number of controllers, so it is the same on every device.
  // In tick 500 with 3 controllers it is "AI Controller 500-3".
  const std::string account_id =
      core::Format("AI Controller {0}-{1}", frame.Number, frame.ComponentCount<PlayerController>());
  PlayerControllerExtensions::CreatePlayerControllerEntity(frame, PlayerJoinMode::SpawnControlledEntity,
                                                           PlayerRef::None, PlayerType::AI, account_id, name, avatar,
                                                           overlay, VoiceChatState(true));
}

// Marks the entities with a Destroy component instead of deleting them while the filter is being
// walked.
void DestroyAllAIControllersCommand::Execute(Frame& frame, EntityRef, PlayerController) const {
  for (const auto [entity, controller] : frame.Filter<PlayerController>()) {
    if (controller.PlayerType != PlayerType::Human) frame.Add<Destroy>(entity);
  }
}

void DestroyPlayerControllerCommand::Execute(Frame& frame, EntityRef player_controller_entity, PlayerController) const {
  frame.Add<Destroy>(player_controller_entity);
}

// Index and version go together, because an index alone could name a later entity that reuses the
// slot. The order of the fields is the wire format.
void SetPlayerMutedCommand::Serialize(BitStream& stream) {
  stream.Serialize(TargetPlayerControllerEntity.Index);
  stream.Serialize(TargetPlayerControllerEntity.Version);
  stream.Serialize(Value);
}

void SetPlayerMutedCommand::Execute(Frame& frame, EntityRef player_controller_entity, PlayerController) const {
  const EntityRef target = TargetPlayerControllerEntity;
  // The target is whatever the sender put in the command, so it may be the sender or an entity
  // that is gone or has no controller. Such a command is ignored.
  if (target == player_controller_entity || !frame.Has<PlayerController>(target)) return;
  const auto muted = frame.Resolve(frame.Get<VoiceChat>(player_controller_entity).MutedPlayers);
  if (Value) {
    muted.Add(target);
  } else {
    muted.Remove(target);
  }
  // Raised for the target, not the sender, because it is the target's presentation that depends on
  // the list just changed.
  PresentationExtensions::RaisePresentationStateUpdated(frame, target);
}

}  // namespace tandemere::sim
