/*
 * Applies a player's command to set or clear base flags through CharacterFlagsSet, and does
 * nothing when the player's entity has no such component.
 */
#include "simulation/systems/flags/FlagCommands.h"

#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

void SetCharacterFlagsCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  if (auto* flags = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef)) flags->SetFlags(frame, player_info, Flags);
}

void UnsetCharacterFlagsCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  if (auto* flags = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef))
    flags->UnsetFlags(frame, player_info, Flags);
}

}  // namespace tandemere::sim
