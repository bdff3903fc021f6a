#pragma once

#include <span>
#include <vector>

#include "platform/engine/particles/ParticleSettings.h"

namespace tandemere::engine {

/// One living particle, in its system's space.
struct Particle {
  /// From 0 at birth to 1 at death.
  float LifeFraction() const { return Age / Lifetime; }

  Vec3 Position;
  Vec3 Velocity;
  Color StartColor;
  float StartSize;
  float Rotation;
  float Spin;
  float StartFrame;
  /// Keeps particles from fluttering in step.
  float Phase;
  float Lifetime;
  float Age = 0;
};

/// The clock and the particles of one system. `emitter` is always the emitter's matrix to the world.
class ParticleSimulation {
 public:
  /// `settings` must outlive this object.
  explicit ParticleSimulation(const ParticleSettings& settings) : settings_(settings) {}

  /// Starts emitting from the beginning, start delay included. Living particles stay.
  void Restart();
  void StopEmitting() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(const EmitParams& params, int count, const Mat4& emitter);
  /// A long time is taken in short steps, so that the outcome is what frames would have given.
  void Advance(float seconds, const Mat4& emitter);

  bool IsEmitting() const { return emitting_; }
  /// Seconds into the current cycle; 0 during the start delay.
  float Time() const { return time_; }
  /// Moves the clock without making or ageing particles.
  void SetTime(float seconds);

  std::span<const Particle> Particles() const { return particles_; }
  /// The part of the texture that a particle shows now.
  Rect TileOf(const Particle& particle) const;

 private:
  void Step(float seconds, const Mat4& emitter);
  void Move(float seconds, const Mat4& emitter);
  /// Runs the clock, and returns how many particles fell due.
  int RunClock(float seconds);
  /// Counts the bursts up to and including `time` that haven't gone off in this cycle.
  int TakeBursts(float time);
  Particle Make(const Mat4& emitter) const;

  const ParticleSettings& settings_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float delay_left_ = 0;
  float time_ = 0;
  /// The time in this cycle up to which bursts have gone off.
  float burst_time_ = -1;
  /// The fraction of a particle that the rate has earned.
  float owed_ = 0;
};

}  // namespace tandemere::engine
