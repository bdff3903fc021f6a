/*
 * Combines two sets of flags, FlagsActionSystem and FlagsBase, into the effective Flags and passes
 * the result on to physics, signals and events. The set, unset, lock and unlock methods change
 * only FlagsBase and then go through RefreshFlags, so clearing a flag here has no effect on one
 * that FlagsActionSystem still holds.
 */
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {
namespace {

// Kinematic is left out, so this lock and the kinematic one can be set and cleared independently.
constexpr CharacterFlags kLocked = CharacterFlags::MovementDisabled | CharacterFlags::RotationDisabled;

}  // namespace

void CharacterFlagsSet::RefreshFlags(Frame& frame, const PlayerInfo& player_info, bool dispatch_signal,
                                     int component_index) {
  Flags = FlagsActionSystem | FlagsBase;
  frame.Get<PhysicsBody3D>(player_info.EntityRef).IsKinematic = IsFlagSet(Flags, CharacterFlags::Kinematic);
  if (dispatch_signal) frame.Signals.OnCharacterFlagsRefreshed(player_info.EntityRef, Flags, component_index);
  // Comes after the signal, whose handlers may set flags again through a nested refresh.
  frame.Events.CharacterFlagsUpdated(player_info, *this);
}

void CharacterFlagsSet::SetFlags(Frame& frame, const PlayerInfo& player_info, CharacterFlags flags,
                                 bool dispatch_signal, int component_index) {
  FlagsBase |= flags;
  RefreshFlags(frame, player_info, dispatch_signal, component_index);
}

void CharacterFlagsSet::UnsetFlags(Frame& frame, const PlayerInfo& player_info, CharacterFlags flags,
                                   bool dispatch_signal, int component_index) {
  FlagsBase = ClearFlag(FlagsBase, flags);
  RefreshFlags(frame, player_info, dispatch_signal, component_index);
}

void CharacterFlagsSet::LockCharacter(Frame& frame, EntityRef entity, bool dispatch_signal, int component_index) {
  SetFlags(frame, frame.Get<PlayerInfo>(entity), kLocked, dispatch_signal, component_index);
}

// Clears the lock even if another marker still wants it. With the signal on, each
// LockCharacterSystem whose marker is still present sets its own lock again, and component_index
// keeps the one that is unlocking from doing so.
void CharacterFlagsSet::UnlockCharacter(Frame& frame, EntityRef entity, bool dispatch_signal, int component_index) {
  UnsetFlags(frame, frame.Get<PlayerInfo>(entity), kLocked, dispatch_signal, component_index);
}

void CharacterFlagsSet::LockCharacterKinematic(Frame& frame, EntityRef entity, bool dispatch_signal,
                                               int component_index) {
  SetFlags(frame, frame.Get<PlayerInfo>(entity), CharacterFlags::Kinematic, dispatch_signal, component_index);
}

void CharacterFlagsSet::UnlockCharacterKinematic(Frame& frame, EntityRef entity, bool dispatch_signal,
                                                 int component_index) {
  UnsetFlags(frame, frame.Get<PlayerInfo>(entity), CharacterFlags::Kinematic, dispatch_signal, component_index);
}

}  // namespace tandemere::sim
