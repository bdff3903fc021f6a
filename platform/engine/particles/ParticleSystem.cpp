/*
 * Steers play, pause and end for a particle system and the systems below it, and turns the
 * simulation's particles into one batch of camera-facing, flat or tumbling quads. Two flags sit
 * beside the simulation's own emitting state: `paused_` freezes the particles after `Simulate`,
 * and `playing_` stays set until the end has been noticed. Once a frame the module advances its
 * enabled systems, and then lets the finished ones raise `Stopped`.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tandemere::engine {

namespace {

/// The directions in the world of a particle's right and top edges.
std::pair<Vec3, Vec3> AxesOf(const Particle& particle, ParticleFacing facing, const View& view) {
  const Vec3 right = facing == ParticleFacing::Level ? kRight : view.Right();
  const Vec3 up = facing == ParticleFacing::Level ? kForward : view.Up();
  const float angle = particle.Rotation * kDegreesToRadians;
  const float cosine = std::cos(angle), sine = std::sin(angle);
  // Shortens the top edge alone, by a factor between 1 and -1; a negative one shows the picture
  // flipped. `Phase` keeps particles of equal rotation from tumbling together.
  const float foreshortening = facing == ParticleFacing::Tumbling ? std::cos(angle * 1.7f + particle.Phase) : 1;
  // At a rotation of 90 degrees the right edge points along -`up` and the top edge along `right`.
  return {right * cosine - up * sine, (right * sine + up * cosine) * foreshortening};
}

}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
  fields.Inherit<Renderer>();
  fields.Authored("settings", &ParticleSystem::Settings);
  fields.Authored("playOnEnable", &ParticleSystem::PlayOnEnable);
  fields.Authored("prewarm", &ParticleSystem::Prewarm);
  fields.Authored("facing", &ParticleSystem::Facing);
  fields.Authored("texture", &ParticleSystem::Texture);
  fields.Authored("whenStopped", &ParticleSystem::WhenStopped);
}

void ParticleSystem::Play(Reach reach) {
  for (ParticleSystem* system : Systems(reach)) {
    // The exchange comes first, so the pause ends in either case. A paused system goes on from
    // where it stood, even if it had finished emitting.
    if (!std::exchange(system->paused_, false) && !system->simulation_.IsEmitting()) {
      system->simulation_.Restart();
      // Runs for the longest lifetime, 4 seconds for a lifetime of [2, 4], so that old particles
      // already mix with new ones. `Restart` has to come before it, as `Advance` skips a system
      // that isn't alive.
      if (system->Prewarm && system->Settings.Looping) system->Advance(system->Settings.Lifetime.High);
    }
    system->playing_ = true;
  }
}

void ParticleSystem::Stop(Reach reach) {
  for (ParticleSystem* system : Systems(reach)) {
    system->simulation_.StopEmitting();
    // Left paused, the remaining particles would never age or die. `playing_` stays as it is, for
    // `EndIfDone` to clear.
    system->paused_ = false;
  }
}

void ParticleSystem::Clear(Reach reach) {
  for (ParticleSystem* system : Systems(reach)) system->simulation_.Clear();
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  // The module doesn't advance a disabled system, so particles made there would not age.
  if (IsActiveAndEnabled()) simulation_.Emit(params, count, Object().LocalToWorld());
}

void ParticleSystem::Simulate(float seconds, Reach reach) {
  for (ParticleSystem* system : Systems(reach)) {
    system->simulation_.Clear();
    system->simulation_.Restart();
    // Goes straight to the simulation, since this class's own `Advance` does nothing while an
    // earlier call has left the system paused.
    system->simulation_.Advance(seconds, system->Object().LocalToWorld());
    system->playing_ = false;
    system->paused_ = true;
  }
}

std::optional<Bounds> ParticleSystem::WorldBounds() const {
  if (Particles().empty()) return std::nullopt;
  Vec3 low(kInfinity), high(-kInfinity);
  float largest = 0;
  for (const Particle& particle : Particles()) {
    low = glm::min(low, particle.Position);
    high = glm::max(high, particle.Position);
    largest = std::max(largest, particle.StartSize * Settings.SizeOverLife.Evaluate(particle.LifeFraction()));
  }
  Bounds bounds = Bounds::FromCorners(low, high).Transformed(ToWorld());
  // A square of side s reaches s / sqrt(2) from its centre to a corner, so this margin holds at
  // any rotation: 1.41 for a size of 2.
  bounds.Extents += largest * SizeScale() / std::numbers::sqrt2_v<float>;
  return bounds;
}

void ParticleSystem::OnEnable() {
  BatchRenderer::OnEnable();
  GetEngine().Get<ParticleModule>().Add(*this);
  // The systems below have their own `OnEnable` and their own flag.
  if (PlayOnEnable) Play(Reach::Self);
}

void ParticleSystem::OnDisable() {
  BatchRenderer::OnDisable();
  GetEngine().Get<ParticleModule>().Remove(*this);
  // Emission and both flags are reset so that the next `Play` begins afresh instead of resuming.
  // `Stopped` isn't raised on this way out.
  simulation_.StopEmitting();
  simulation_.Clear();
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::BuildBatches(const View& view, BatchList& batches) {
  if (Particles().empty()) return;
  BatchStyle style{.Material = GetMaterial().get(), .Texture = Texture.get()};
  // The dot stands in when neither the system nor its material brings a picture.
  if (!style.Texture && !(style.Material && style.Material->Has("_MainTex"))) {
    style.Texture = &GetEngine().Get<ParticleModule>().Dot();
  }

  const Mat4 to_world = ToWorld();
  const float size_scale = SizeScale();
  std::vector<BatchVertex> corners;
  corners.reserve(Particles().size() * 4);
  for (const Particle& particle : Particles()) {
    const float life = particle.LifeFraction();
    const float size = particle.StartSize * Settings.SizeOverLife.Evaluate(life) * size_scale;
    const Color color = particle.StartColor.WithAlpha(particle.StartColor.A * Settings.AlphaOverLife.Evaluate(life));
    const Vec3 center = TransformPoint(to_world, particle.Position);
    const auto [right, up] = AxesOf(particle, Facing, view);
    for (BatchVertex corner :
         QuadOf({-size / 2, -size / 2, size, size}, simulation_.TileOf(particle), color.ToBytes())) {
      // The quad is laid out flat around zero and then spread along the two axes: for a size of 2,
      // the corner (-1, -1) lands at `center - right - up`.
      corner.Position = center + right * corner.Position.x + up * corner.Position.y;
      corners.push_back(corner);
    }
  }
  batches.AddQuads(style, corners);
}

void ParticleSystem::Advance(float seconds) {
  if (!paused_ && IsAlive()) simulation_.Advance(seconds, Object().LocalToWorld());
}

void ParticleSystem::EndIfDone() {
  if (!playing_ || std::ranges::any_of(Systems(Reach::WithChildren), &ParticleSystem::IsAlive)) return;
  // Cleared before the signal, so that a listener may call `Play` and have its new state stand.
  playing_ = false;
  if (WhenStopped == StopAction::Callback) Stopped.Raise();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(Reach reach) {
  std::vector<ParticleSystem*> systems =
      reach == Reach::Self ? std::vector{this} : Object().GetAllInChildren<ParticleSystem>();
  // Not IsActiveAndEnabled: a hook may play a system whose own enable hook is still to come.
  std::erase_if(systems,
                [](const ParticleSystem* system) { return !system->IsEnabled() || !system->Object().IsActive(); });
  return systems;
}

Mat4 ParticleSystem::ToWorld() const {
  return Settings.Space == ParticleSpace::Local ? Object().LocalToWorld() : Mat4(1);
}

// Takes the x axis alone: an object scaled by (2, 1, 1) doubles its particles in both directions,
// in either space.
float ParticleSystem::SizeScale() const { return glm::length(Vec3(Object().LocalToWorld()[0])); }

namespace {

Image PaintDot() {
  constexpr int kSide = 64;
  Image dot(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Measures from the middle of the pixel, in units where the picture runs from -1 to 1: x = 0
      // gives -0.984.
      const float radius = glm::length((Vec2(x, y) + 0.5f) * (2.f / kSide) - 1.f);
      // Opaque up to a radius of 0.7, half transparent at 0.85 and gone at 1.
      dot.SetPixel(x, y, kWhite.WithAlpha(SmoothStep(0, 1, InverseLerp(1, 0.7f, radius))).ToBytes());
    }
  }
  return dot;
}

}  // namespace

ParticleModule::ParticleModule(Engine& engine)
    : dot_(PaintDot()),
      stage_(engine.At(Stage::Particles, [this, &engine] { Advance(engine.Time().Scaled().Delta); })) {}

void ParticleModule::Advance(float seconds) {
  std::vector<Handle<ParticleSystem>> ending;
  for (ParticleSystem* system : systems_) {
    system->Advance(seconds);
    // A system that is done while one below it still lives is picked again every frame, until
    // `EndIfDone` finds the whole group finished.
    if (system->IsPlaying() && !system->IsAlive()) ending.emplace_back(system);
  }
  // Apart from the loop above, since a listener may disable or destroy any system.
  for (const Handle<ParticleSystem>& system : ending) {
    // An earlier listener may have destroyed this system, hence the handle, or set it playing
    // again, hence the second look in `EndIfDone`.
    if (system) core::Guarded([&] { system->EndIfDone(); });
  }
}

void RegisterParticles(Engine& engine) {
  engine.Register<ParticleSystem>();
  engine.Get<ParticleModule>();
}

}  // namespace tandemere::engine
