/*
 * Runs particle systems in a test engine and checks how many particles live, where they are, when
 * the end is reported and what is drawn. Systems are loaded from JSON text, as authored ones would
 * be, and then driven by engine time or by direct calls. Expected values follow from the settings
 * by plain arithmetic, with tolerances where motion or age is summed up in steps.
 */
#include <gmock/gmock.h>

#include "platform/core/Format.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {
namespace {

using testing_support::TestEngine;

ParticleSystem& LoadSystem(TestEngine& engine, std::string_view fields) {
  // Doubled braces are literal ones for `Format`; `{0}` takes the component's whole JSON object.
  const std::string object =
      core::Format(R"({{"position": [5, 0, 0], "components": {{"ParticleSystem": {0}}}}})", fields);
  return *engine.Load(object).FindComponent<ParticleSystem>();
}

// A lifetime of 9 outlasts the runs, so the living are all that were born. Rates end halfway
// between two particles, 5.5 or 2.5, where small timing errors can't change the count. In the
// looping case the cycles start at 0, 1 and 2: three bursts of 4 and two of 3 make 18.
TEST(Particles, FollowTheirDelayRateBurstsAndLimit) {
  struct Case {
    const char* Settings;
    float Seconds;
    size_t Alive;
  };
  for (const Case& test :
       std::vector<Case>{{R"("rate": 10)", 0.55f, 5},
                         {R"("rate": 10, "duration": 0.35)", 3, 3},
                         {R"("rate": 10, "startDelay": 0.5)", 0.75f, 2},
                         {R"("bursts": [{"count": 4}, {"time": 0.5, "count": 3}])", 0.4f, 4},
                         {R"("bursts": [{"count": 4}, {"time": 0.5, "count": 3}], "looping": true)", 2.2f, 18},
                         {R"("rate": 1000, "maxParticles": 20)", 1, 20}}) {
    TestEngine engine;
    ParticleSystem& system =
        LoadSystem(engine, core::Format(R"({{"settings": {{"lifetime": 9, {0}}}}})", test.Settings));
    engine.RunFor(test.Seconds);
    EXPECT_EQ(system.Particles().size(), test.Alive) << test.Settings;
    // The same span in one call has to give the same count as frame after frame.
    system.Simulate(test.Seconds);
    EXPECT_EQ(system.Particles().size(), test.Alive) << "simulated, " << test.Settings;
  }
}

TEST(Particles, EmitTakesOverridesWithoutPlaying) {
  TestEngine engine;
  ParticleSystem& system = LoadSystem(engine, R"({"playOnEnable": false, "whenStopped": "Callback",
      "settings": {"space": "World", "startColor": "#ff0000", "acceleration": [0, -2, 0], "lifetime": 1.5}})");
  const Subscription stopped = system.Stopped.Subscribe([] { ADD_FAILURE() << "it never played"; });
  system.Emit({.Position = Vec3(1, 2, 3), .Velocity = Vec3(0, 0, 4), .StartSize = 7}, 1);
  system.Emit({}, 1);
  // With a radius of 0 and no position given, a particle starts exactly at the object.
  EXPECT_EQ(system.Particles()[1].Position, Vec3(5, 0, 0));

  engine.RunFor(1);
  const Particle& particle = system.Particles()[0];
  // After one second z has grown by 4 and y has changed by -2 / 2, from (1, 2, 3) to (1, 1, 7).
  EXPECT_LT(glm::distance(particle.Position, Vec3(1, 1, 7)), 0.03f);
  EXPECT_EQ(particle.StartSize, 7);
  EXPECT_EQ(particle.StartColor, (Color{1, 0, 0, 1}));
  engine.RunFor(1);
  EXPECT_TRUE(system.Particles().empty());
}

// The parent makes no particles and stops emitting after 0.1 seconds, so the child's particle
// alone holds back the report. The restart at 0.5 bears a second one, which moves the end from
// about 1 second to 1.5.
TEST(Particles, ReportStoppingOnceTheirChildrenAreDoneAndNotOnARestart) {
  TestEngine engine;
  Scene& scene = engine.Load(R"({
      "components": {"ParticleSystem": {"whenStopped": "Callback", "settings": {"duration": 0.1}}},
      "children": [{"components": {"ParticleSystem": {"settings": {"duration": 0.1, "lifetime": 1, "bursts": [{"count": 1}]}}}}]})");
  ParticleSystem& system = *scene.FindComponent<ParticleSystem>();
  int stops = 0;
  const Subscription stopped = system.Stopped.Subscribe([&] {
    ++stops;
    // Stopping and disabling from within the listener must not raise the signal again.
    system.Stop();
    system.Object().SetActive(false);
  });
  engine.RunFor(0.5);
  system.Stop();
  system.Play();
  engine.RunFor(0.9);
  EXPECT_EQ(stops, 0);
  engine.RunFor(0.5);
  EXPECT_EQ(stops, 1);
}

TEST(Particles, ALateViewerCatchesUpAndASteeredClockRepeatsNoBurst) {
  TestEngine engine;
  ParticleSystem& system = LoadSystem(engine, R"({"settings": {"duration": 5, "startDelay": 0.5, "lifetime": 9,
      "bursts": [{"time": 1, "count": 2}, {"time": 1.6, "count": 1}]}})");
  engine.RunFor(0.3);
  EXPECT_EQ(system.PlaybackTime(), 0);
  // Of the 2 seconds the delay takes 0.5, which leaves the clock at 1.5 and the particles of the
  // burst at 1 half a second old.
  system.Simulate(2, Reach::Self);
  engine.RunFor(1);
  EXPECT_NEAR(system.PlaybackTime(), 1.5f, 1e-3f) << "it waits for Play";
  EXPECT_NEAR(system.Particles()[0].Age, 0.5f, 0.04f);

  system.Play();
  // The clock is set past 1.6, back before it and past it again. That burst still counts once: 2 +
  // 1 = 3.
  for (const float time : {1.59f, 1.59f, 1.62f, 1.58f, 1.7f}) {
    system.SetPlaybackTime(time);
    engine.RunFrames();
  }
  EXPECT_EQ(system.Particles().size(), 3u);
}

TEST(Particles, ShowTheChosenTileOfTheirSheet) {
  TestEngine engine({.Width = 32, .Height = 32, .Display = DisplayMode::Offscreen});
  engine.Load(R"({"position": [5, 0, -3], "components": {"Camera": {}}})");
  ParticleSystem& system =
      LoadSystem(engine, R"({"settings": {"startSpeed": 0, "startSize": 2, "sheet": {"tilesX": 3, "tilesY": 2}}})");
  Image faces(3, 2);
  // The sheet counts from the top row and the image from the bottom one, so face 4 is the pixel
  // (1, 0). Its red value is its number.
  for (uint8_t face = 0; face < 6; ++face) faces.SetPixel(face % 3, 1 - face / 3, {face, 0, 0, 255});
  system.Texture = std::make_shared<Texture>(faces, Sampling{.Mipmaps = false, .Smooth = false});

  for (int face = 0; face < 6; ++face) {
    system.Settings.Sheet.StartFrame = static_cast<float>(face) / 6;
    // A new start frame reaches newborn particles alone, so the old one has to go.
    system.Clear();
    system.Emit({}, 1);
    EXPECT_EQ(engine->Get<RenderSystem>().Screenshot().GetPixel(16, 16).R, face);
  }
}

}  // namespace
}  // namespace tandemere::engine
