/*
 * Runs three clients in turn over one data folder, so that the stored verbose switch is all that
 * passes between them. Whether a warning reaches the host tells if it is on.
 */
#include <gmock/gmock.h>

#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "client/Shell/Logging/Log.h"
#include "tests/client/TestClient.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

// Clearing first keeps earlier lines from counting as this warning.
bool AWarningReachesTheHost(testing_support::TestClient& client) {
  client.Host.Clear();
  TD_LOG_WARNING("careful");
  return !client.Host.Sent<FBLogEvent>().empty();
}

TEST(LogCommands, VerboseLoggingLastsAcrossRunsUntilItIsDisabled) {
  const testing_support::TemporaryFolder folder;
  const EngineSettings device{.DataFolder = folder.Path()};
  {
    testing_support::TestClient first(device);
    EXPECT_FALSE(AWarningReachesTheHost(first));
    first.Console("logging.enable-verbose");
    EXPECT_TRUE(AWarningReachesTheHost(first));
  }
  LogSystem::UpdateLogLevelDictionary(false);  // As in a new process.
  {
    // The level tables outlive a client. After the reset above, only the stored preference can
    // turn warnings on here.
    testing_support::TestClient second(device);
    EXPECT_TRUE(AWarningReachesTheHost(second));
    second.Console("logging.disable-verbose");
    EXPECT_FALSE(AWarningReachesTheHost(second));
  }
  testing_support::TestClient third(device);
  EXPECT_FALSE(AWarningReachesTheHost(third));
  third.Console("logging.set-log-type-enabled Warning on");
  EXPECT_TRUE(AWarningReachesTheHost(third));
  // The switch belongs to the static default table and would stay on for later tests.
  third.Console("logging.set-log-type-enabled Warning off");
}

}  // namespace
}  // namespace tandemere::client
