/*
 * Finds kickable objects in front of characters, kicks them after a wait and makes spinning
 * characters fall. The detector keeps a KickTarget on the character, KickSystem counts its ticks
 * and turns it into a HitStop on the object, and HitStopSystem holds that body before applying the
 * stored impulse. SpinNFallSystem is independent of this chain and only shares the way of starting
 * an action.
 */
#include "simulation/systems/kick/KickSystems.h"

#include <algorithm>
#include <utility>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/systems/character/PhysicsBodyExtensions.h"

namespace tandemere::sim {
namespace {

using FrameExtensions::ConvertTimeToTicks;

const KickTargetData& DataOf(const Frame& frame, const Hit3D& hit) {
  return frame.Asset(frame.Get<KickTargetDataRef>(hit.Entity));
}

}  // namespace

// Pushes against the surface normal, away from the side that was hit: a normal of (0, 0, -1) and a
// multiplier of 2 give (0, 0, 2).
FPVector3 KickTarget::GetImpulse(const KickData& kick_data) const { return -Hit.Normal * kick_data.ImpulseMultiplier; }

void KickTargetDetectorSystem::OnInit(Frame& frame) {
  objects_ = {frame.SimulationConfig().GetLayerMask({"Dynamic Objects"}), QueryOptions::HitDynamics};
}

void KickTargetDetectorSystem::Update(Frame& frame, EntityRef entity, KickDataRef& tuning, Transform3D& transform) {
  const KickData& kick = frame.Asset(tuning);
  const FPVector3 center = transform.Position + transform.Forward() * kick.ForwardOffsetMultiplier;
  Physics3D::OverlapSphere(frame, center, kick.Radius, objects_, hits_);
  // Takes the first hit that qualifies, so the choice of the nearest rests on the order of hits_.
  // An object held in a HitStop is passed over, or it would be targeted again before it flies off.
  const auto hit = std::ranges::find_if(hits_, [&](const Hit3D& each) {
    return frame.Has<KickTargetDataRef>(each.Entity) && !frame.Has<HitStop>(each.Entity);
  });

  auto* const target = frame.TryGet<KickTarget>(entity);
  if (hit == hits_.end()) {
    frame.Remove<KickTarget>(entity);
  } else if (target && target->Hit.Entity == hit->Entity) {
    // Refreshes the contact point and normal as the two move, but keeps TickCount, so the wait
    // goes on.
    target->Hit = *hit;
  } else {
    const int wait = ConvertTimeToTicks(frame, DataOf(frame, *hit).MaxTimeElapsed);
    frame.Set(entity, KickTarget{.TotalTickCount = wait, .Hit = *hit});
  }
}

void KickSystem::Update(Frame& frame, EntityRef entity, KickDataRef& tuning, KickTarget& target,
                        ActionPerformer& performer, PlayerInfo& info) {
  // Compares before counting: with a total of 60, the first 60 updates see 0 to 59 and return, and
  // the 61st kicks.
  if (target.TickCount++ != target.TotalTickCount) return;
  const KickData& kick = frame.Asset(tuning);
  const auto [impulse, position] = target.GetImpulseAndPosition(kick);
  const int duration = ConvertTimeToTicks(frame, DataOf(frame, target.Hit).HitStopDuration);
  frame.Add(target.Hit.Entity, HitStop{.TotalTickCount = duration, .Impulse = impulse, .Position = position});
  // `target` refers to the component removed here, so everything needed from it is read
  // beforehand.
  frame.Remove<KickTarget>(entity);
  performer.StartNewState(frame, info, kick.AssetRefActionState);
}

void HitStopSystem::OnAdded(Frame& frame, EntityRef entity, HitStop&) { frame.Events.HitStop(entity); }

void HitStopSystem::Update(Frame& frame, EntityRef entity, HitStop& stop, PhysicsBody3D& body, Transform3D& transform) {
  // Runs in each update of the stop, so no push builds up. In the last one it must come before the
  // impulse, which it would otherwise wipe out.
  PhysicsBodyExtensions::Reset(body);
  if (stop.TickCount++ != stop.TotalTickCount) return;
  body.AddLinearImpulseAtPosition(stop.Impulse, stop.Position, transform);
  frame.Remove<HitStop>(entity);
}

namespace {

/// The share of its gap to the measured rate that the smoothed rate closes in a second.
constexpr FP kSmoothingRate = 0.1_fp;

}  // namespace

void SpinNFallSystem::Update(Frame& frame, EntityRef, Transform3D& transform, PlayerInfo& info,
                             ActionPerformer& performer, SpinNFall& spin, CharacterFlagsSet& flags) {
  if (IsFlagSet(flags.Flags, CharacterFlags::Kinematic)) return;
  const FPVector3 forward = transform.Forward();
  const FPVector3 last_forward = std::exchange(spin.LastForward, forward);
  // The first update has no earlier heading to compare with, so it only records one.
  if (!spin.Started) {
    spin.Started = true;
    spin.CurrentSpinRate = 0;
    return;
  }

  const FP rate = FPVector3::SignedAngle(last_forward, forward, FPVector3::Up()) / frame.DeltaTime;
  spin.CurrentSpinRate = FPMath::Lerp(spin.CurrentSpinRate, rate, frame.DeltaTime * kSmoothingRate);
  if (FPMath::Abs(spin.CurrentSpinRate) <= spin.SpinRateThreshold) return;
  performer.StartNewState(frame, info, spin.CurrentSpinRate > 0 ? spin.SpinNFallActionCW : spin.SpinNFallActionCCW);
  spin.CurrentSpinRate = 0;
}

}  // namespace tandemere::sim
