/*
 * Simulates one emitter's particles: time is cut into short steps, and each step moves and expires
 * the existing particles before the emission clock decides how many new ones to make. The clock
 * combines a start delay, a steady rate whose fractions carry over, and bursts tracked by the last
 * time already served. Restarting resets this clock but leaves living particles alone, while
 * setting the time shifts it to follow an outside clock. The settings' field bindings are here
 * too.
 */
#include "platform/engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Numeric.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

// Reads a spread as a pair, low limit first.
void ReadField(const core::Node& node, Spread& value, const FieldContext& context) {
  Vec2 limits(0);
  ReadField(node, limits, context);
  value = {limits.x, limits.y};
}

void ParticleBurst::Describe(Fields<ParticleBurst>& fields) {
  fields.Authored("time", &ParticleBurst::Time);
  fields.Required("count", &ParticleBurst::Count);
}

void TextureSheet::Describe(Fields<TextureSheet>& fields) {
  fields.Authored("tilesX", &TextureSheet::TilesX);
  fields.Authored("tilesY", &TextureSheet::TilesY);
  fields.Authored("startFrame", &TextureSheet::StartFrame);
  fields.Authored("frameOverTime", &TextureSheet::FrameOverTime);
}

// The strings are the names used in authored data, so they need not follow a renamed member.
void ParticleSettings::Describe(Fields<ParticleSettings>& fields) {
  fields.Authored("duration", &ParticleSettings::Duration);
  fields.Authored("looping", &ParticleSettings::Looping);
  fields.Authored("startDelay", &ParticleSettings::StartDelay);
  fields.Authored("maxParticles", &ParticleSettings::MaxParticles);
  fields.Authored("space", &ParticleSettings::Space);
  fields.Authored("rate", &ParticleSettings::Rate);
  fields.Authored("bursts", &ParticleSettings::Bursts);
  fields.Authored("shape", &ParticleSettings::Shape);
  fields.Authored("radius", &ParticleSettings::Radius);
  fields.Authored("hollow", &ParticleSettings::Hollow);
  fields.Authored("angle", &ParticleSettings::Angle);
  fields.Authored("boxSize", &ParticleSettings::BoxSize);
  fields.Authored("lifetime", &ParticleSettings::Lifetime);
  fields.Authored("startSpeed", &ParticleSettings::StartSpeed);
  fields.Authored("startSize", &ParticleSettings::StartSize);
  fields.Authored("startRotation", &ParticleSettings::StartRotation);
  fields.Authored("startColor", &ParticleSettings::StartColor);
  fields.Authored("palette", &ParticleSettings::Palette);
  fields.Authored("spin", &ParticleSettings::Spin);
  fields.Authored("acceleration", &ParticleSettings::Acceleration);
  fields.Authored("drag", &ParticleSettings::Drag);
  fields.Authored("flutter", &ParticleSettings::Flutter);
  fields.Authored("sizeOverLife", &ParticleSettings::SizeOverLife);
  fields.Authored("alphaOverLife", &ParticleSettings::AlphaOverLife);
  fields.Authored("sheet", &ParticleSettings::Sheet);
}

namespace {

// Short steps keep motion and emission nearly the same at low frame rates.
constexpr float kLongestStep = 1.f / 30;
/// Bounds the work of one call; steps grow beyond `kLongestStep` only when it covers more than a minute.
constexpr int kMostSteps = 2000;
constexpr float kShortestCycle = 0.01f;
// Lies below zero so that a burst timed at exactly 0 still counts as later than the last one
// served.
constexpr float kBeforeStart = -1;

float Pick(const Spread& spread) { return Lerp(spread.Low, spread.High, RandomValue()); }

Vec3 RandomLevelDirection() {
  const float angle = RandomRange(0.f, 2 * kPi);
  return {std::cos(angle), 0, std::sin(angle)};
}

/// A radius that spreads points evenly over a ring (2 dimensions) or a shell (3).
float RandomRadius(const ParticleSettings& settings, float dimensions) {
  // Interpolating between powers and taking the root offsets the larger area or volume further
  // out. With Radius 2, Hollow 0.5 and 2 dimensions, a draw of 0.5 gives 2 * sqrt(0.625), about
  // 1.58.
  return settings.Radius * std::pow(Lerp(std::pow(settings.Hollow, dimensions), 1.f, RandomValue()), 1 / dimensions);
}

// Returns a start point and unit direction in the emitter's own space; Make applies speed and the
// emitter's matrix.
Ray RandomStart(const ParticleSettings& settings) {
  if (settings.Shape == EmitterShape::Box) {
    return {(Vec3(RandomValue(), RandomValue(), RandomValue()) - 0.5f) * settings.BoxSize, kUp};
  }
  if (settings.Shape == EmitterShape::Sphere) {
    const Vec3 outwards = RandomOnSphere();
    return {outwards * RandomRadius(settings, 3), outwards};
  }
  const Vec3 outwards = RandomLevelDirection();
  const Vec3 origin = outwards * RandomRadius(settings, 2);
  if (settings.Shape == EmitterShape::Disc) return {origin, outwards};
  // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the cone's
  // cap. At 60 degrees the rise runs from 0.5 to 1, and a rise of 0.5 leaves 0.87 sideways.
  const float rise = Lerp(std::cos(settings.Angle * kDegreesToRadians), 1.f, RandomValue());
  return {origin, kUp * rise + outwards * std::sqrt(std::max(1 - rise * rise, 0.f))};
}

}  // namespace

void ParticleSimulation::Restart() {
  emitting_ = true;
  delay_left_ = settings_.StartDelay.Evaluate(0);
  time_ = 0;
  burst_time_ = kBeforeStart;
  owed_ = 0;
}

// Stops at MaxParticles and drops the rest of the count. The overrides replace finished values, so
// a given position or velocity is taken as already in the particles' space, and a given colour is
// not tinted by the palette.
void ParticleSimulation::Emit(const EmitParams& params, int count, const Mat4& emitter) {
  for (int i = 0; i < count && std::ssize(particles_) < settings_.MaxParticles; ++i) {
    Particle& particle = particles_.emplace_back(Make(emitter));
    particle.Position = params.Position.value_or(particle.Position);
    particle.Velocity = params.Velocity.value_or(particle.Velocity);
    particle.StartSize = params.StartSize.value_or(particle.StartSize);
    particle.StartColor = params.StartColor.value_or(particle.StartColor);
  }
}

void ParticleSimulation::Advance(float seconds, const Mat4& emitter) {
  // Written as a negation so that NaN is rejected along with negative times.
  if (!(seconds >= 0)) return;
  // 0.05 seconds becomes two steps of 0.025. Zero seconds still runs one step, which lets a burst
  // at time 0 go off.
  const int steps = std::clamp(core::CeilToInt(seconds / kLongestStep), 1, kMostSteps);
  for (int step = 0; step < steps && (emitting_ || !particles_.empty()); ++step) {
    Step(seconds / static_cast<float>(steps), emitter);
  }
}

// Moves the emission clock without moving, ageing or removing particles. A looping time wraps into
// the cycle, a single run stops at its end, and negative or NaN input counts as 0.
void ParticleSimulation::SetTime(float seconds) {
  const float cycle = std::max(settings_.Duration, kShortestCycle);
  seconds = seconds > 0 ? seconds : 0;
  const float time = settings_.Looping ? Repeat(seconds, cycle) : std::min(seconds, cycle);
  // A clock that is corrected every frame must neither repeat a burst nor skip one: only a jump back by most of a
  // cycle counts as a new cycle, and bursts that a small step forward passes go off at the next step.
  if (time < time_ - cycle / 2) burst_time_ = kBeforeStart;
  // A jump ahead by more than half a cycle skips the bursts in between. With a cycle of 5, going
  // from 1 to 4 marks everything up to 4 as served.
  if (time > time_ + cycle / 2) burst_time_ = time;
  time_ = time;
  delay_left_ = 0;
}

Rect ParticleSimulation::TileOf(const Particle& particle) const {
  // A fraction such as 5/6 must select its own tile although it is rounded down.
  constexpr float kNudge = 1e-3f;
  const TextureSheet& sheet = settings_.Sheet;
  const int columns = std::max(sheet.TilesX, 1), rows = std::max(sheet.TilesY, 1), tiles = columns * rows;
  const float position = particle.StartFrame + sheet.FrameOverTime.Evaluate(particle.LifeFraction());
  // Positions past the last tile wrap round to the first, and negative ones stay on tile 0.
  const int frame = std::max(core::FloorToInt(position * static_cast<float>(tiles) + kNudge), 0) % tiles;
  const Vec2 size = 1.f / Vec2(columns, rows);
  // Frames count from the top row while y points up. With 2 columns and 3 rows, frame 3 has its
  // corner at (0.5, 1/3).
  const Vec2 corner = Vec2(frame % columns, rows - 1 - frame / columns) * size;
  return Rect::FromCorners(corner, corner + size);
}

void ParticleSimulation::Step(float seconds, const Mat4& emitter) {
  // Moving first frees the places of expired particles for this step's emission, and new particles
  // start at age 0 without being moved.
  Move(seconds, emitter);
  if (emitting_) Emit({}, RunClock(seconds), emitter);
}

void ParticleSimulation::Move(float seconds, const Mat4& emitter) {
  Vec3 acceleration = settings_.Acceleration;
  if (settings_.Space == ParticleSpace::Local) {
    // Local particles need the acceleration expressed along the emitter's axes; normalising these
    // keeps the emitter's scale from changing its strength.
    acceleration = {glm::dot(acceleration, Normalized(Vec3(emitter[0]))),
                    glm::dot(acceleration, Normalized(Vec3(emitter[1]))),
                    glm::dot(acceleration, Normalized(Vec3(emitter[2])))};
  }
  // Exponential decay makes the slowdown independent of step length: two half steps multiply to
  // the same factor as one whole step.
  const float kept_speed = std::exp(-settings_.Drag * seconds);
  for (Particle& particle : particles_) {
    particle.Age += seconds;
    particle.Velocity = (particle.Velocity + acceleration * seconds) * kept_speed;
    particle.Position += particle.Velocity * seconds;
    particle.Rotation += particle.Spin * seconds;
    if (settings_.Flutter == 0) continue;
    const Vec3 wander(std::sin(particle.Age * 2.3f + particle.Phase), 0,
                      std::cos(particle.Age * 1.7f + particle.Phase * 3));
    // The sway goes into the position, not the velocity, so it neither builds up speed nor is
    // slowed by drag.
    particle.Position += wander * (settings_.Flutter * seconds);
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

// Advances the clock by one step and returns how many particles are due from bursts and the rate
// together.
int ParticleSimulation::RunClock(float seconds) {
  // Only the part of the step after the delay counts: with 0.01 left, a step of 0.03 emits for
  // 0.02.
  const float waited = std::min(delay_left_, seconds);
  delay_left_ -= waited;
  if (delay_left_ > 0) return 0;

  const float cycle = std::max(settings_.Duration, kShortestCycle);
  const float end = time_ + seconds - waited;
  // A single run earns nothing past its end, while a loop also earns for the part that spills into
  // the next cycle.
  owed_ += settings_.Rate * ((settings_.Looping ? end : std::min(end, cycle)) - time_);
  time_ = std::min(end, cycle);
  // Serves the bursts up to the cycle's end before wrapping. With a cycle of 1, a step from 0.99
  // to 1.02 takes those up to 1 here and those from 0 to 0.02 below.
  int due = TakeBursts(time_);
  if (end >= cycle) {
    emitting_ = settings_.Looping;
    if (emitting_) {
      time_ = Repeat(end, cycle);
      burst_time_ = kBeforeStart;
      due += TakeBursts(time_);
    }
  }
  const int earned = std::min(core::FloorToInt(owed_), settings_.MaxParticles);
  // Keeps just the fraction: 2.5 owed emits 2 and carries 0.5. Whole particles beyond the cap are
  // dropped, so no backlog builds up.
  owed_ -= std::floor(owed_);
  return due + earned;
}

int ParticleSimulation::TakeBursts(float time) {
  int count = 0;
  for (const ParticleBurst& burst : settings_.Bursts) {
    // Excluding the last served time and including the new one means adjoining steps neither
    // repeat nor miss a burst.
    if (burst.Time > burst_time_ && burst.Time <= time) count += burst.Count;
  }
  // Never moves back, so a clock corrected slightly backwards doesn't fire the same burst again.
  burst_time_ = std::max(burst_time_, time);
  return count;
}

Particle ParticleSimulation::Make(const Mat4& emitter) const {
  const Ray start = RandomStart(settings_);
  const std::vector<Color>& palette = settings_.Palette;
  const Color tint =
      palette.empty() ? kWhite : palette[static_cast<size_t>(RandomRange(0, static_cast<int>(palette.size())))];
  Particle particle{.Position = start.Origin,
                    .Velocity = start.Direction * Pick(settings_.StartSpeed),
                    .StartColor = settings_.StartColor * tint,
                    .StartSize = Pick(settings_.StartSize),
                    .Rotation = Pick(settings_.StartRotation),
                    .Spin = Pick(settings_.Spin),
                    .StartFrame = Pick(settings_.Sheet.StartFrame),
                    .Phase = RandomRange(0.f, 2 * kPi),
                    .Lifetime = std::max(Pick(settings_.Lifetime), kShortestCycle)};
  // World particles are placed once at birth and then ignore the emitter's movement. The matrix
  // also applies its scale to the velocity, so a larger emitter throws faster.
  if (settings_.Space == ParticleSpace::World) {
    particle.Position = TransformPoint(emitter, particle.Position);
    particle.Velocity = TransformVector(emitter, particle.Velocity);
  }
  return particle;
}

}  // namespace tandemere::engine
