#pragma once

#include <vector>

#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

class ParticleSystem;

/// Advances the enabled particle systems once a frame, after everything that moves their objects.
class ParticleModule final : public Module {
 public:
  explicit ParticleModule(Engine& engine);

  void Add(ParticleSystem& system) { systems_.push_back(&system); }
  void Remove(ParticleSystem& system) { std::erase(systems_, &system); }
  /// The look of particles that are given no other.
  const Texture& Dot() const { return dot_; }

 private:
  void Advance(float seconds);

  std::vector<ParticleSystem*> systems_;
  Texture dot_;
  Subscription stage_;
};

}  // namespace tandemere::engine
