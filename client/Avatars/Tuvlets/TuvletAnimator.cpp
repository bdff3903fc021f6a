#include "client/Avatars/Tuvlets/TuvletAnimator.h"

#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Shell/Logging/Log.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {
namespace {

// The blackboard's keys and the animator's parameters go by the same names.
constexpr std::string_view kStateKey = "State";
constexpr std::string_view kSpeedKey = "Speed";
const ParameterId kStateParam(kStateKey);
const ParameterId kSpeedParam(kSpeedKey);

}  // namespace

void TuvletAnimator::Describe(Fields<TuvletAnimator>& fields) {
  fields.Inherit<EntityViewBehaviour>();
  fields.Injected(&TuvletAnimator::callbacks_);
}

void TuvletAnimator::OnEntityInstantiated(lockstep::SimGame& game) { pending_.Start(FollowFromNextFrame(game)); }

void TuvletAnimator::OnEntityDestroyed(lockstep::SimGame&) {
  pending_.StopAll();
  view_updates_.Reset();
  is_absent_ = false;
  State = 0;
  Speed = 0;
}

Task<> TuvletAnimator::FollowFromNextFrame(lockstep::SimGame& game) {
  // The view's other scripts get this frame to dress it.
  co_await NextFrame();
  const auto update = [self = Handle<TuvletAnimator>(this)](const runner::UpdateViewCallback& callback) {
    if (self) self->UpdateView(*callback.Game);
  };
  view_updates_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      update, [own = &game](const lockstep::SimGame* other) { return other == own; });
}

void TuvletAnimator::UpdateView(lockstep::SimGame& game) {
  const sim::Frame& frame = Predicted();
  if (!frame.Exists(Entity())) return OnEntityDestroyed(game);

  // An avatar comes when the host has sent its look, and can go back to its pool at any time.
  if (!instance_ || !instance_->Object().IsBelow(Object())) instance_ = Object().GetInChildren<TuvletInstance>();
  Animator* animator = instance_ ? instance_->Animator() : nullptr;
  // The warning goes to the host, so it is given once for each absence and not in every frame.
  const bool was_absent = std::exchange(is_absent_, !animator);
  if (!animator) {
    if (!was_absent) TD_LOG_FORCE(LogType::Warning, "TuvletAnimator: instance is null.");
    return;
  }

  const auto& blackboard = frame.Get<lockstep::AIBlackboardComponent>(Entity());
  State = blackboard.Get<int32_t>(frame, kStateKey);
  Speed = runner::ToFloat(blackboard.Get<lockstep::FP>(frame, kSpeedKey));
  // Both every time: an animator that is new, or was switched off, has forgotten them.
  animator->SetInt(kStateParam, State);
  animator->SetFloat(kSpeedParam, Speed);
}

}  // namespace tandemere::client
