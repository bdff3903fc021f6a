/*
 * Starts and stops the whole client twice in one process and expects the entry scene and no logged
 * failures.
 */
#include <gmock/gmock.h>

#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

TEST(Boot, TheClientStartsAndStopsCleanlyMoreThanOnceInAProcess) {
  // Lives outside the loop so that it also records what a client logs while it is being destroyed.
  const testing_support::LogCapture log;
  for (int run = 0; run < 2; ++run) {
    testing_support::TestClient client;
    client.Engine.RunFrames(5);
    EXPECT_EQ(client.Engine->GetScenes().Active().Name(), "Entrypoint");
  }
  EXPECT_THAT(log.Failures(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tandemere::client
