#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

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
