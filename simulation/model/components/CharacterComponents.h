#pragma once

#include <concepts>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

struct PlayerInfo;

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
  /// The ground's spin minus the character's.
  FPVector3 RelativeAngularVelocity;
  /// The ground's velocity at `Point` minus the character's, along the surface.
  FPVector3 RelativeTangentVelocity;
  /// The ground's own velocity at `Point`; despite its name, not a difference.
  FPVector3 RelativeVelocity;
  TD_RECORD(EffectiveContact, Valid, Normal, Point, RelativeAngularVelocity, RelativeTangentVelocity, RelativeVelocity)

  EffectiveContact() = default;
  EffectiveContact(const FPVector3& point, const FPVector3& normal, const FPVector3& self_point_velocity,
                   const FPVector3& other_point_velocity, const FPVector3& self_angular_velocity,
                   const FPVector3& other_angular_velocity);

  /// Becomes `other` if that is valid.
  void Merge(const EffectiveContact& other);
  /// Valid if either is; the vectors add up.
  EffectiveContact operator+(const EffectiveContact& other) const;
  EffectiveContact operator*(FP scale) const;
  friend EffectiveContact operator*(FP scale, const EffectiveContact& contact) { return contact * scale; }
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

  /// The `component_index` of a change that no lock marker caused.
  static constexpr int kNoComponent = -1;

  /// Recomputes `Flags`, makes the body follow and tells the client. With `dispatch_signal` the locks get to reassert
  /// themselves first; `component_index` is the type id of the marker whose coming or going is the cause.
  void RefreshFlags(Frame& frame, const PlayerInfo& player_info, bool dispatch_signal = true,
                    int component_index = kNoComponent);

  // These change `FlagsBase` and then refresh.
  void SetFlags(Frame& frame, const PlayerInfo& player_info, CharacterFlags flags, bool dispatch_signal = true,
                int component_index = kNoComponent);
  void UnsetFlags(Frame& frame, const PlayerInfo& player_info, CharacterFlags flags, bool dispatch_signal = true,
                  int component_index = kNoComponent);
  /// Disables movement and rotation.
  void LockCharacter(Frame& frame, EntityRef entity, bool dispatch_signal = true, int component_index = kNoComponent);
  void UnlockCharacter(Frame& frame, EntityRef entity, bool dispatch_signal = true, int component_index = kNoComponent);
  void LockCharacterKinematic(Frame& frame, EntityRef entity, bool dispatch_signal = true,
                              int component_index = kNoComponent);
  void UnlockCharacterKinematic(Frame& frame, EntityRef entity, bool dispatch_signal = true,
                                int component_index = kNoComponent);
};

/// A marker that locks its character while it is present: by making it kinematic if `LockKinematic`, and otherwise by
/// disabling its movement and rotation.
template <class T>
concept ILockCharacterComponent = std::same_as<decltype(T::LockKinematic), const bool>;

/// How a character moves and jumps. Speeds are in units a second at full stick, and times are in seconds.
class CharacterPhysicsData final : public AssetObject {
 public:
  /// The damping constant of air control.
  FP AirDrag = 1;
  FP AirSpeed = 32;
  /// From the top of a full jump.
  FP FallTime = FP::FromRaw(21845);
  /// Of a jump with the button held.
  FP HeightMax = 5;
  /// Of a jump with the button released at once.
  FP HeightMin = 2;
  /// The damping constant of movement on the ground.
  FP MovementDrag = 4;
  FP MovementSpeed = 32;
  /// To the top of a full jump.
  FP RiseTime = 0.5_fp;
  /// The constant of the springs that stand the character up and turn it.
  FP RotationRate = 600;
  /// The cosine of the steepest slope that counts as ground.
  FP CosMaxSlopeAngle;
  /// For how many ticks after its press a held button asks for a jump.
  int32_t JumpPressTimeout = 0;
  /// For how many ticks after its last contact a character counts as grounded.
  int32_t EffectiveContactTimeout = 0;
  TD_RECORD(CharacterPhysicsData, AirDrag, AirSpeed, FallTime, HeightMax, HeightMin, MovementDrag, MovementSpeed,
            RiseTime, RotationRate, CosMaxSlopeAngle, JumpPressTimeout, EffectiveContactTimeout)
};

}  // namespace tandemere::sim
