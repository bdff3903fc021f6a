#pragma once

#include <concepts>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/CharacterFlags.h"

namespace tandemere::sim {

/// A legacy character's movement tuning. Its prototype also adds `CharacterFlagsSet` and the controller's components.
struct CharacterPhysicsDataRef {
  AssetRefCharacterPhysicsData Value;
  TD_RECORD(CharacterPhysicsDataRef, Value)
};

/// A controlled entity's movement tuning. Its prototype also adds the controller's components.
struct _CharacterPhysicsDataRef {
  AssetRefCharacterPhysicsData Value;
  TD_RECORD(_CharacterPhysicsDataRef, Value)
};

/// A character's steering for this tick.
struct CharacterPhysicsInput {
  /// The tick of the last jump press.
  int32_t JumpPressedFrame = 0;
  /// Jump is held and the press has not timed out.
  Bool32 JumpButton;
  FPVector2 JoystickDirection;
  TD_RECORD(CharacterPhysicsInput, JumpPressedFrame, JumpButton, JoystickDirection)
};

/// The character controller's memory of its last take-off.
struct CharacterPhysicsJump {
  /// In seconds since tick 0.
  FP LastTime;
  TD_RECORD(CharacterPhysicsJump, LastTime)
};

/// The ground contact that the last physics step gave a character.
struct EffectiveContact {
  Bool32 Valid;
  FPVector3 Normal;
  FPVector3 Point;
  FPVector3 RelativeAngularVelocity;
  FPVector3 RelativeTangentVelocity;
  FPVector3 RelativeVelocity;
  TD_RECORD(EffectiveContact, Valid, Normal, Point, RelativeAngularVelocity, RelativeTangentVelocity, RelativeVelocity)
};

/// The tick of a character's last valid ground contact.
struct EffectiveContactFrame {
  int32_t Value = 0;
  TD_RECORD(EffectiveContactFrame, Value)
};

/// What holds a legacy character still.
struct CharacterFlagsSet {
  static constexpr int32_t kHashSeed = 571;

  /// The union of the other two.
  CharacterFlags Flags{};
  /// Set only by a spawn.
  CharacterFlags FlagsActionSystem{};
  /// Changed by commands, atomic actions and locks.
  CharacterFlags FlagsBase{};
  TD_RECORD(CharacterFlagsSet, Flags, FlagsActionSystem, FlagsBase)
};

/// A marker that locks its character while it is present: by making it kinematic if `LockKinematic`, and otherwise by
/// disabling its movement and rotation.
template <class T>
concept ILockCharacterComponent = std::same_as<decltype(T::LockKinematic), const bool>;

}  // namespace tandemere::sim
