/*
 * Registers the particle component with an engine and asks for the module that advances it.
 */
#include "platform/engine/particles/ParticleModule.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace tandemere::engine {

void RegisterParticles(Engine& engine) {
  engine.Register<ParticleSystem>();
  engine.Get<ParticleModule>();
}

}  // namespace tandemere::engine
