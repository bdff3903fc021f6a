/*
 * Lines particle systems up with the time an entity's state machine has spent in its current
 * state. OnStarted takes the entity from the prototype's view, and each OnUpdate looks up the
 * current state, finds the entries with its label and hands their active systems to Synchronise.
 */
#include "client/Avatars/Syncers/ParticleSystemTimeSyncer.h"

#include "platform/core/Log.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityView.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {
void ParticleSystemTimeSyncer::Synchronise(ParticleSystem& system, float seconds_in_state) {
  const float delay = system.Settings.StartDelay.Evaluate(seconds_in_state);
  if (delay > 0 && system.PlaybackTime() == 0) {
    system.Simulate(seconds_in_state, Reach::Self);
    system.Play();
  } else if (system.PlaybackTime() > 0) {
    // With a delay of 0.5 and 2 seconds in the state, playback is set to 1.5.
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
  // Read just once, so the view must have its entity by now; otherwise each update logs and
  // returns.
  if (const auto* view = entity_prototype_->Get<runner::EntityView>()) entity_ = view->Entity();
  if (entity_.IsValid()) return;
  Log::Info("[ParticleSystemTimeSyncer] Couldn't get Entity Ref from Entity Prototype " + entity_prototype_->Name());
}

void ParticleSystemTimeSyncer::OnUpdate() {
  if (!entity_.IsValid()) return Log::Info("[ParticleSystemTimeSyncer] Running update but couldn't get entity");
  const sim::Frame& frame = CurrentGameFrame();
  const auto* agent = frame.TryGet<lockstep::HFSMAgent>(entity_);
  const lockstep::HFSMState* current = agent ? frame.FindAsset(agent->Data.CurrentState) : nullptr;
  // Also covers an entity without an agent, so the agent is non-null below.
  if (!current) return;

  for (const auto& [label, systems] : states_) {
    // The scan goes on after a match, so several entries may share a label.
    if (label != current->Label) continue;
    for (ParticleSystem* system : systems) {
      if (system && system->Object().IsActive()) Synchronise(*system, runner::ToFloat(agent->Data.Time));
    }
  }
}

}  // namespace tandemere::client
