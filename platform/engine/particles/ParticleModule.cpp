/*
 * Keeps the list of running particle systems moving with scaled frame time and paints the default
 * particle picture. Each frame first advances all systems, then tells the finished ones to end,
 * holding them through handles in between.
 */
#include "platform/engine/particles/ParticleModule.h"

#include "platform/core/Log.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace tandemere::engine {
namespace {

Image PaintDot() {
  constexpr int kSide = 64;
  Image dot(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float radius = glm::length((Vec2(x, y) + 0.5f) * (2.f / kSide) - 1.f);
      // The inverse lerp runs from 0 at radius 1 to 1 at radius 0.7, which gives the dot a soft
      // rim.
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
    if (system->IsPlaying() && !system->IsAlive()) ending.emplace_back(system);
  }
  // Apart from the loop above, since a listener may disable or destroy any system.
  for (const Handle<ParticleSystem>& system : ending) {
    // The handle is tested again here because an earlier listener may have destroyed this system.
    if (system) core::Guarded([&] { system->EndIfDone(); });
  }
}

void RegisterParticles(Engine& engine) {
  engine.Register<ParticleSystem>();
  engine.Get<ParticleModule>();
}

}  // namespace tandemere::engine
