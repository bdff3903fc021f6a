/*
 * Measures how fast a character turns about the vertical axis, smooths that rate and starts a fall
 * once it passes the threshold in either direction.
 */
#include "simulation/systems/kick/SpinNFallSystem.h"

#include <utility>

namespace tandemere::sim {
namespace {

/// The share of its gap to the measured rate that the smoothed rate closes in a second.
constexpr FP kSmoothingRate = 0.1_fp;

}  // namespace

void SpinNFallSystem::Update(Frame& frame, EntityRef, Transform3D& transform, PlayerInfo& info,
                             ActionPerformer& performer, SpinNFall& spin, CharacterFlagsSet& flags) {
  if (IsFlagSet(flags.Flags, CharacterFlags::Kinematic)) return;
  const FPVector3 forward = transform.Forward();
  const FPVector3 last_forward = std::exchange(spin.LastForward, forward);
  if (!spin.Started) {
    spin.Started = true;
    spin.CurrentSpinRate = 0;
    return;
  }

  // A turn of 9 degrees in a tick of 1/60 second is a rate of 540. The smoothed rate closes only
  // 1/600 of its gap per tick, so brief turns hardly count.
  const FP rate = FPVector3::SignedAngle(last_forward, forward, FPVector3::Up()) / frame.DeltaTime;
  spin.CurrentSpinRate = FPMath::Lerp(spin.CurrentSpinRate, rate, frame.DeltaTime * kSmoothingRate);
  if (FPMath::Abs(spin.CurrentSpinRate) <= spin.SpinRateThreshold) return;
  performer.StartNewState(frame, info, spin.CurrentSpinRate > 0 ? spin.SpinNFallActionCW : spin.SpinNFallActionCCW);
  // The next fall has to build up from zero again.
  spin.CurrentSpinRate = 0;
}

}  // namespace tandemere::sim
