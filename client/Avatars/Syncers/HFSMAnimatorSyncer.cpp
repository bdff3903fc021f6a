/*
 * Drives an animator's parameters from an entity's blackboard values. OnCreate picks the entries
 * to follow from the blackboard asset; once the entity is there, a routine waits a frame, records
 * the trigger bytes and subscribes to view updates. An accepted update then finds the animator,
 * reads the chosen frame and applies the entries one by one. The TryGet methods read the same
 * entries on demand, without touching the bytes that the updates compare.
 */
#include "client/Avatars/Syncers/HFSMAnimatorSyncer.h"

#include <algorithm>

#include "client/Avatars/Syncers/DiceResultVFXInstance.h"
#include "client/Avatars/Syncers/ParticleSystemTimeSyncer.h"
#include "client/Avatars/Syncers/PlayerFootstepDetector.h"
#include "client/Avatars/Syncers/RandomChildPicker.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/AIBlackboardComponent.h"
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
  // Without an asset the list stays empty, so updates set nothing and the TryGet methods return
  // nothing.
  if (!asset_.IsValid()) return;
  for (const auto& [key, type] : sim_assets_->Database().Get(asset_).Entries) {
    // The full key is kept for blackboard lookups, and the part after the nine-character prefix
    // names the animator parameter: "Animator_Speed" is read by that key and sets "Speed".
    if (key.starts_with(PREFIX)) parameters_.push_back({type, key, ParameterId(key.substr(PREFIX.size())), {}});
  }
}

void HFSMAnimatorSyncer::OnEntityInstantiated(lockstep::SimGame&) { Start(FollowFromNextFrame()); }

void HFSMAnimatorSyncer::OnEntityDestroyed(lockstep::SimGame&) {
  // A routine still waiting for its frame would otherwise subscribe after the reset below.
  StopAllRoutines();
  view_updated_.Reset();
}

Task<> HFSMAnimatorSyncer::FollowFromNextFrame() {
  co_await NextFrame();
  // Must come before the subscription, so that the first update already has bytes to compare with.
  CatchUp();
  view_updated_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto&) { OnObservedGameUpdated(); },
      [this](const lockstep::SimGame* game) { return game == Game() && Predicted().Exists(Entity()); });
}

/// Triggers that were fired before this view came to be must not fire now. They are read from the frames that the view
/// shows its entity from.
void HFSMAnimatorSyncer::CatchUp() {
  const bool verified = View().BindMode() == runner::EntityViewBindMode::Verified;
  const sim::Frame& frame = verified ? Verified() : Predicted();
  for (Parameter& parameter : parameters_) {
    if (parameter.Type != BlackboardValueType::Byte) continue;
    const std::optional<BlackboardValue> value = Read(frame, parameter.Key);
    parameter.LastSeen = value ? std::optional(value->As<uint8_t>()) : std::nullopt;
  }
}

/// Looked for at each update, since an avatar can arrive and leave at any time.
Animator* HFSMAnimatorSyncer::FindAnimator() const {
  if (auto* avatar = Object().GetInChildren<TuvletInstance>()) return avatar->Animator();
  return Object().GetInChildren<Animator>(Search::IncludeInactive);
}

void HFSMAnimatorSyncer::OnObservedGameUpdated() {
  Animator* animator = FindAnimator();
  // Leaving here keeps LastSeen as it was, so a byte that changes while the animator is inactive
  // fires its trigger once it is active again: 3 to 5 in the meantime gives one trigger.
  if (!animator || !animator->Object().IsActive()) return;
  const sim::Frame& frame = ChosenFrame();
  const auto* board = frame.TryGet<lockstep::AIBlackboardComponent>(Entity());
  if (!board) return;
  for (Parameter& parameter : parameters_) Apply(parameter, board->GetValue(frame, parameter.Key), *animator);
}

void HFSMAnimatorSyncer::Apply(Parameter& parameter, const BlackboardValue& value, Animator& animator) {
  switch (parameter.Type) {
    case BlackboardValueType::Boolean: return animator.SetBool(parameter.Hash, value.As<bool>());
    case BlackboardValueType::Integer: return animator.SetInt(parameter.Hash, value.As<int32_t>());
    case BlackboardValueType::FP: return animator.SetFloat(parameter.Hash, runner::ToFloat(value.As<lockstep::FP>()));
    case BlackboardValueType::Byte: {
      // The new byte is stored before the comparison, so one change fires once. An empty LastSeen,
      // left by CatchUp when there was no blackboard, only takes the value. Any difference counts,
      // so a wrap from 255 to 0 fires too.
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
  // Matches the whole key against the list from OnCreate, so a key that the asset lacks gives
  // nothing even with the prefix.
  if (!Game() || std::ranges::find(parameters_, key, &Parameter::Key) == parameters_.end()) return std::nullopt;
  return Read(ChosenFrame(), key);
}

// The entry's own type isn't compared with the requested one, so callers must pick the getter that
// fits it.
std::optional<lockstep::FP> HFSMAnimatorSyncer::TryGetFP(std::string_view key) const {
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
  // BlackboardObserverCallbackUtils sits in an unnamed namespace, so it can only be registered
  // from this file.
  engine.Register<HFSMAnimatorSyncer, ParticleSystemTimeSyncer, BlackboardObserverCallbackUtils>();
  engine.Register<PlayerFootstepDetector, PlayerVFXEvents, DiceResultVFXInstance, RandomChildPicker>();
}

}  // namespace tandemere::client
