#pragma once

#include <memory>
#include <vector>

#include "platform/engine/particles/ParticleSimulation.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// Which way particles are turned.
enum class ParticleFacing : uint8_t {
  Camera,
  /// Lying flat, like rings on water.
  Level,
  /// Turning over and over as they spin, like confetti.
  Tumbling,
};
TD_ENUM_NAMES(ParticleFacing, Camera, Level, Tumbling)

/// What a particle system does when it has ended.
enum class StopAction : uint8_t { None, Callback };
TD_ENUM_NAMES(StopAction, None, Callback)

/// Whether a call also reaches the particle systems below the object.
enum class Reach : uint8_t { Self, WithChildren };

/// Makes, moves and draws particles, which are soft dots unless it has a texture or a material.
/// Disabling it, or its object, stops it and clears them.
class ParticleSystem final : public BatchRenderer {
 public:
  static void Describe(Fields<ParticleSystem>& fields);

  /// Starts from the beginning, or goes on after `Simulate`. Does nothing to a system that is emitting.
  void Play(Reach reach = Reach::WithChildren);
  /// Emits no more; the living particles live on.
  void Stop(Reach reach = Reach::WithChildren);
  /// Removes the living particles.
  void Clear(Reach reach = Reach::WithChildren);
  /// Makes particles at once, playing or not.
  void Emit(const EmitParams& params, int count);
  /// Clears the system, runs it from its start for so many seconds, and leaves it paused until `Play`.
  void Simulate(float seconds, Reach reach = Reach::WithChildren);

  /// Seconds into the current cycle; 0 during the start delay. Setting it moves only the clock.
  float PlaybackTime() const { return simulation_.Time(); }
  void SetPlaybackTime(float seconds) { simulation_.SetTime(seconds); }

  /// From `Play` until it has stopped emitting and its last particle, and those of the systems below it, have died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return simulation_.IsEmitting() && !paused_; }
  std::span<const Particle> Particles() const { return simulation_.Particles(); }

  std::optional<Bounds> WorldBounds() const override;

  ParticleSettings Settings;
  bool PlayOnEnable = true;
  /// Makes a looping system begin as if it had been running for a while.
  bool Prewarm = false;
  ParticleFacing Facing = ParticleFacing::Camera;
  std::shared_ptr<engine::Texture> Texture;
  StopAction WhenStopped = StopAction::None;
  /// Raised when `IsPlaying` ends by the passing of time, if `WhenStopped` asks for it. Never raised inside a call.
  Signal<> Stopped;

 private:
  friend class ParticleModule;

  void OnEnable() override;
  void OnDisable() override;
  void BuildBatches(const View& view, BatchList& batches) override;

  void Advance(float seconds);
  void EndIfDone();
  bool IsAlive() const { return simulation_.IsEmitting() || !Particles().empty(); }
  std::vector<ParticleSystem*> Systems(Reach reach);
  /// From the particles' space to the world.
  Mat4 ToWorld() const;
  /// A particle's width in the world, for each unit of its size.
  float SizeScale() const;

  ParticleSimulation simulation_{Settings};
  bool playing_ = false;
  bool paused_ = false;
};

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
