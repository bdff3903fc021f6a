/*
 * Brings animators and particle systems in line with simulated state, which is only read here.
 * HFSMAnimatorSyncer lists its parameters once, from the blackboard asset; when its entity
 * appears, a routine notes the current trigger bytes and then subscribes to view updates, which
 * hand the values of the chosen frame to the animator. ParticleSystemTimeSyncer finds its entity
 * at the start and from then on works from the current state's label and time. RandomChildPicker
 * stands apart: its draw is local and reads no frame.
 */
#include "client/Avatars/Syncers/Syncers.h"

#include <algorithm>

#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "platform/core/Log.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {

using lockstep::BlackboardValue;
using lockstep::BlackboardValueType;

void HFSMAnimatorSyncer::Describe(Fields<HFSMAnimatorSyncer>& fields) {
  fields.Inherit<EntityViewBehaviour>();
  fields.Authored("asset", &HFSMAnimatorSyncer::asset_);
  fields.Authored("isPredicted", &HFSMAnimatorSyncer::is_predicted_);
  fields.Injected(&HFSMAnimatorSyncer::sim_assets_);
  fields.Injected(&HFSMAnimatorSyncer::callbacks_);
}

void HFSMAnimatorSyncer::OnCreate() {
  EntityViewBehaviour::OnCreate();
  if (!asset_.IsValid()) return;
  for (const auto& [key, type] : sim_assets_->Database().Get(asset_).Entries) {
    // The key is kept whole for reading the blackboard, while the animator's parameter is named by
    // the rest: "Animator_Speed" is read under that key and written to "Speed". Types that Apply
    // ignores are listed too.
    if (key.starts_with(PREFIX)) parameters_.push_back({type, key, ParameterId(key.substr(PREFIX.size())), {}});
  }
}

void HFSMAnimatorSyncer::OnEntityInstantiated(lockstep::SimGame&) { Start(FollowFromNextFrame()); }

void HFSMAnimatorSyncer::OnEntityDestroyed(lockstep::SimGame&) {
  // If the entity goes while the routine still waits for its frame, the routine would otherwise
  // subscribe after the reset below.
  StopAllRoutines();
  view_updated_.Reset();
}

Task<> HFSMAnimatorSyncer::FollowFromNextFrame() {
  co_await NextFrame();
  // The bytes are noted before the subscription starts, so a trigger that changes between now and
  // the first update still fires: noted as 4 and read as 5, it counts as a change.
  CatchUp();
  view_updated_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto&) { OnObservedGameUpdated(); },
      [this](const lockstep::SimGame* game) { return game == Game() && Predicted().Exists(Entity()); });
}

/// Triggers that were fired before this view came to be must not fire now. They are read from the frames that the view
/// shows its entity from.
void HFSMAnimatorSyncer::CatchUp() {
  // The view's binding decides here, not `isPredicted`. With a verified view and predicted
  // reading, a byte that is 4 in the verified frame and 5 in the predicted one fires at the first
  // update.
  const bool verified = View().BindMode() == runner::EntityViewBindMode::Verified;
  const sim::Frame& frame = verified ? Verified() : Predicted();
  for (Parameter& parameter : parameters_) {
    if (parameter.Type != BlackboardValueType::Byte) continue;
    const std::optional<BlackboardValue> value = Read(frame, parameter.Key);
    // Without a blackboard there is nothing to compare with, so the first value that Apply sees is
    // recorded and doesn't fire.
    parameter.LastSeen = value ? std::optional(value->As<uint8_t>()) : std::nullopt;
  }
}

/// Looked for at each update, since an avatar can arrive and leave at any time.
Animator* HFSMAnimatorSyncer::FindAnimator() const {
  // An avatar's answer is final, even a null one; the search for other animators happens only when
  // there is no avatar.
  if (auto* avatar = Object().GetInChildren<TuvletInstance>()) return avatar->Animator();
  return Object().GetInChildren<Animator>(Search::IncludeInactive);
}

void HFSMAnimatorSyncer::OnObservedGameUpdated() {
  Animator* animator = FindAnimator();
  // Leaving here keeps each LastSeen as it was. A byte that goes from 4 to 7 while the animator is
  // inactive fires once, at the first update after it is active again.
  if (!animator || !animator->Object().IsActive()) return;
  const sim::Frame& frame = ChosenFrame();
  const auto* board = frame.TryGet<lockstep::AIBlackboardComponent>(Entity());
  // The subscription's filter looks at the predicted frame only, so with `isPredicted` off the
  // verified frame may not have the entity yet.
  if (!board) return;
  for (Parameter& parameter : parameters_) Apply(parameter, board->GetValue(frame, parameter.Key), *animator);
}

void HFSMAnimatorSyncer::Apply(Parameter& parameter, const BlackboardValue& value, Animator& animator) {
  switch (parameter.Type) {
    case BlackboardValueType::Boolean: return animator.SetBool(parameter.Hash, value.As<bool>());
    case BlackboardValueType::Integer: return animator.SetInt(parameter.Hash, value.As<int32_t>());
    case BlackboardValueType::FP: return animator.SetFloat(parameter.Hash, runner::ToFloat(value.As<lockstep::FP>()));
    case BlackboardValueType::Byte: {
      // Any difference counts, not just an increase, so a byte that wraps from 255 to 0 fires as
      // well. The new value is stored at once, so the next update with the same byte stays silent.
      const std::optional<uint8_t> before = std::exchange(parameter.LastSeen, value.As<uint8_t>());
      if (before && before != parameter.LastSeen) animator.SetTrigger(parameter.Hash);
      return;
    }
    default: return;
  }
}

const sim::Frame& HFSMAnimatorSyncer::ChosenFrame() const { return is_predicted_ ? Predicted() : Verified(); }

std::optional<BlackboardValue> HFSMAnimatorSyncer::Read(const sim::Frame& frame, std::string_view key) const {
  const auto* board = frame.TryGet<lockstep::AIBlackboardComponent>(Entity());
  return board ? std::optional(board->GetValue(frame, key)) : std::nullopt;
}

std::optional<BlackboardValue> HFSMAnimatorSyncer::ReadParameter(std::string_view key) const {
  // Only listed keys are read, which keeps keys without the prefix, or absent from the asset, away
  // from the blackboard.
  if (!Game() || std::ranges::find(parameters_, key, &Parameter::Key) == parameters_.end()) return std::nullopt;
  return Read(ChosenFrame(), key);
}

std::optional<lockstep::FP> HFSMAnimatorSyncer::TryGetFP(std::string_view key) const {
  // The entry's type is not compared with the one asked for; the caller has to pick the getter
  // that fits.
  const std::optional<BlackboardValue> value = ReadParameter(key);
  return value ? std::optional(value->As<lockstep::FP>()) : std::nullopt;
}

std::optional<int> HFSMAnimatorSyncer::TryGetInt(std::string_view key) const {
  const std::optional<BlackboardValue> value = ReadParameter(key);
  return value ? std::optional(value->As<int32_t>()) : std::nullopt;
}

namespace {

/// Lets a blackboard observer show and hide this object by a boolean value.
class BlackboardObserverCallbackUtils final : public Component, public EventTarget {
  void ListMethods(Methods& methods) override {
    methods.Add("SetActiveFromBlackboard", this, &BlackboardObserverCallbackUtils::SetActiveFromBlackboard);
  }

  void SetActiveFromBlackboard(bool value) { Object().SetActive(value); }
};

}  // namespace

void RegisterSyncers(Engine& engine) {
  engine.Register<HFSMAnimatorSyncer, ParticleSystemTimeSyncer, BlackboardObserverCallbackUtils>();
  engine.Register<PlayerFootstepDetector, PlayerVFXEvents, DiceResultVFXInstance, RandomChildPicker>();
}

void ParticleSystemTimeSyncer::Synchronise(ParticleSystem& system, float seconds_in_state) {
  // The delay is a curve over the time in the state, so it is evaluated anew at each call and can
  // differ from the delay that the system started with.
  const float delay = system.Settings.StartDelay.Evaluate(seconds_in_state);
  if (delay > 0 && system.PlaybackTime() == 0) {
    system.Simulate(seconds_in_state, Reach::Self);
    system.Play();
  } else if (system.PlaybackTime() > 0) {
    // At 3 s into the state with a delay of 1 s, a started system is put at 2 s. This also moves
    // it back when the state's time has gone back.
    system.SetPlaybackTime(seconds_in_state - delay);
  }
}

void ParticleSystemTimeSyncer::StateAndParticles::Describe(Fields<StateAndParticles>& fields) {
  fields.Required("state", &StateAndParticles::State);
  fields.Required("particleSystems", &StateAndParticles::ParticleSystems);
}

void ParticleSystemTimeSyncer::Describe(Fields<ParticleSystemTimeSyncer>& fields) {
  fields.Inherit<GameUpdateObserver>();
  fields.Required("entityPrototype", &ParticleSystemTimeSyncer::entity_prototype_);
  fields.Authored("states", &ParticleSystemTimeSyncer::states_);
}

void ParticleSystemTimeSyncer::OnStarted() {
  if (const auto* view = entity_prototype_->Get<runner::EntityView>()) entity_ = view->Entity();
  if (entity_.IsValid()) return;
  Log::Info("[ParticleSystemTimeSyncer] Couldn't get Entity Ref from Entity Prototype " + entity_prototype_->Name());
}

void ParticleSystemTimeSyncer::OnUpdate() {
  if (!entity_.IsValid()) return Log::Info("[ParticleSystemTimeSyncer] Running update but couldn't get entity");
  const sim::Frame& frame = CurrentGameFrame();
  const auto* agent = frame.TryGet<lockstep::HFSMAgent>(entity_);
  const lockstep::HFSMState* current = agent ? frame.FindAsset(agent->Data.CurrentState) : nullptr;
  // `current` is null without an agent as well, so past this line `agent` can be used unchecked.
  if (!current) return;

  for (const auto& [label, systems] : states_) {
    // The loop goes on after a match, so several entries may share a label and all of their
    // systems are synchronised.
    if (label != current->Label) continue;
    for (ParticleSystem* system : systems) {
      // Handles to nothing and inactive systems are passed over. The position follows from the
      // state's time, so a system that is activated later needs no record of the updates it
      // missed.
      if (system && system->Object().IsActive()) Synchronise(*system, runner::ToFloat(agent->Data.Time));
    }
  }
}

void RandomChildPicker::OnFrame() {
  // The flag is cleared as it is read, so raising it once gives one pick and not one in every
  // frame.
  if (std::exchange(Pick, false)) RandomPick();
}

SceneObject* RandomChildPicker::RandomPick() {
  const auto count = static_cast<int>(Object().Children().size());
  if (count == 0) return nullptr;
  // The upper bound is left out of the draw: three children give an index from 0 to 2.
  SceneObject& chosen = Object().Child(static_cast<size_t>(RandomRange(0, count)));
  ShowOnly(&chosen);
  return &chosen;
}

void RandomChildPicker::ShowOnly(const SceneObject* chosen) {
  for (size_t i = 0; i < Object().Children().size(); ++i) Object().Child(i).SetActive(&Object().Child(i) == chosen);
}

}  // namespace tandemere::client
