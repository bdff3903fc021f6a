/*
 * Checks how Synchronise treats a particle system in its three situations: not started with a
 * delay, already started, and not started without a delay. Autoplay is off in both tests, so the
 * playback time is 0 until Synchronise acts.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Syncers/Syncers.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::client {
namespace {

TEST(ParticleSystemTimeSyncer, CatchesUpWithAStateByTheStartDelayAtThatMoment) {
  testing_support::TestEngine engine;
  // The delay grows from 0.5 s to 1 s over the state's first two seconds.
  auto& system = *engine
                      .Load(R"({"components": {"ParticleSystem": {"playOnEnable": false,
      "settings": {"duration": 10, "startDelay": [[0, 0.5], [2, 1]], "lifetime": 9, "rate": 10}}}})")
                      .FindComponent<ParticleSystem>();

  // The delay at 2 s is 1 s, which is above 0, so the system is run up and played.
  ParticleSystemTimeSyncer::Synchronise(system, 2);
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_NEAR(system.PlaybackTime(), 1.5f, 0.05f) << "run up for two seconds, of which it waited its first delay";

  // Past the curve's last key the delay stays 1 s: 3.5 - 1 = 2.5.
  ParticleSystemTimeSyncer::Synchronise(system, 3.5f);
  EXPECT_NEAR(system.PlaybackTime(), 2.5f, 1e-4f);
  // Halfway along the curve the delay is 0.75 s, and 1 - 0.75 = 0.25; the playback time moves
  // backwards.
  ParticleSystemTimeSyncer::Synchronise(system, 1);
  EXPECT_NEAR(system.PlaybackTime(), 0.25f, 1e-4f);
}

TEST(ParticleSystemTimeSyncer, LeavesASystemWithoutDelayThatHasNotStarted) {
  testing_support::TestEngine engine;
  auto& system = *engine
                      .Load(R"({"components": {"ParticleSystem": {"playOnEnable": false,
      "settings": {"duration": 10, "lifetime": 9, "rate": 10}}}})")
                      .FindComponent<ParticleSystem>();
  // Delay and playback time are both 0, so neither branch applies.
  ParticleSystemTimeSyncer::Synchronise(system, 2);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_EQ(system.PlaybackTime(), 0);
}

}  // namespace
}  // namespace tandemere::client
