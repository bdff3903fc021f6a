#pragma once

#include <string>
#include <vector>

#include "client/Session/GameUpdateObserver.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::engine {
class ParticleSystem;
}

namespace tandemere::client {

/// Keeps particle systems at the moment that a map entity's state machine has reached in their state, so that every
/// device sees the same however late it joined. It starts only systems that have a start delay.
class ParticleSystemTimeSyncer final : public GameUpdateObserver {
 public:
  struct StateAndParticles {
    static void Describe(Fields<StateAndParticles>& fields);

    /// A state's label.
    std::string State;
    std::vector<Handle<ParticleSystem>> ParticleSystems;
  };

  static void Describe(Fields<ParticleSystemTimeSyncer>& fields);

  /// Brings a system to `seconds_in_state` into its state: one that hasn't started is run up to then and played, if its
  /// start delay at that moment is above 0; one that has started is set to that moment less the delay.
  static void Synchronise(ParticleSystem& system, float seconds_in_state);

 private:
  void OnStarted() override;
  void OnUpdate() override;

  /// The scene's object for the map entity.
  Handle<SceneObject> entity_prototype_;
  std::vector<StateAndParticles> states_;
  lockstep::EntityRef entity_;
};

}  // namespace tandemere::client
