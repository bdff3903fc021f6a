#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/scene/Fields.h"

namespace tandemere::engine {

/// A value that each particle draws evenly between two limits. Authored as a number or as [low, high].
struct Spread {
  constexpr Spread(float constant = 0) : Low(constant), High(constant) {}
  constexpr Spread(float low, float high) : Low(low), High(high) {}

  float Low;
  float High;
};

void ReadField(const core::Node& node, Spread& value, const FieldContext& context);

/// Where particles are born and which way they set off, in the emitter's space.
enum class EmitterShape : uint8_t {
  /// From a disc, upwards within `Angle` degrees of y.
  Cone,
  /// Outwards.
  Sphere,
  /// Outwards in the level plane.
  Disc,
  /// Upwards.
  Box,
};
TD_ENUM_NAMES(EmitterShape, Cone, Sphere, Disc, Box)

/// Whether living particles move with their emitter.
enum class ParticleSpace : uint8_t { Local, World };
TD_ENUM_NAMES(ParticleSpace, Local, World)

/// So many particles at once, `Time` seconds into every cycle.
struct ParticleBurst {
  static void Describe(Fields<ParticleBurst>& fields);

  float Time = 0;
  int Count = 0;
};

/// A grid of pictures in one texture, counted from left to right and then from the top row down.
/// Positions in it are fractions of the whole sheet.
struct TextureSheet {
  static void Describe(Fields<TextureSheet>& fields);

  int TilesX = 1;
  int TilesY = 1;
  Spread StartFrame;
  /// Added to the start frame, by the fraction of its life that a particle has lived.
  Curve FrameOverTime;
};

/// How a particle system makes and moves its particles. Times are in seconds and angles in degrees.
/// A change of a start value affects only the particles that are born after it.
struct ParticleSettings {
  static void Describe(Fields<ParticleSettings>& fields);

  /// The length of one cycle.
  float Duration = 1;
  bool Looping = false;
  /// Seconds before the first cycle. A curve over time; a playing system takes its value at 0.
  Curve StartDelay;
  int MaxParticles = 200;
  ParticleSpace Space = ParticleSpace::Local;

  /// Particles a second.
  float Rate = 0;
  std::vector<ParticleBurst> Bursts;

  EmitterShape Shape = EmitterShape::Cone;
  float Radius = 0;
  /// The fraction of the radius that stays empty; 1 emits from the rim alone.
  float Hollow = 0;
  float Angle = 25;
  Vec3 BoxSize{1};

  Spread Lifetime = 1;
  Spread StartSpeed = 1;
  Spread StartSize = 0.2f;
  Spread StartRotation;
  Color StartColor = kWhite;
  /// Each particle takes one of these, times the start colour.
  std::vector<Color> Palette;

  /// Degrees a second.
  Spread Spin;
  /// In the world, in units a second squared.
  Vec3 Acceleration{0};
  /// How quickly speed fades: by a factor of e in 1 / `Drag` seconds.
  float Drag = 0;
  /// How fast particles wander from side to side, like leaves or snow.
  float Flutter = 0;

  /// Factors, by the fraction of its life that a particle has lived.
  Curve SizeOverLife = Curve::Constant(1);
  Curve AlphaOverLife = Curve::Constant(1);
  TextureSheet Sheet;
};

/// What a caller of `Emit` decides in place of the settings. Position and velocity are in the system's `Space`.
struct EmitParams {
  std::optional<Vec3> Position;
  std::optional<Vec3> Velocity;
  std::optional<float> StartSize;
  std::optional<Color> StartColor;
};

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
