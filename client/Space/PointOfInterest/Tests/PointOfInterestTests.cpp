/*
 * Plays the host to a test client and checks the position replies before joining, with two players
 * present and after the local avatar has moved, on each of two maps.
 */
#include <gmock/gmock.h>

#include "client/Play/Input/SimInputProvider.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

// Clears earlier messages first, so that entry 0 is the reply to this request. If none came, `at`
// throws.
FBGetTuvletPositionsResponse Ask(testing_support::TestClient& client) {
  client.Host.Clear();
  client.Host.Deliver(FBGetTuvletPositionsRequest{});
  client.Engine.RunFrames();
  return client.Host.Sent<FBGetTuvletPositionsResponse>().at(0).Payload;
}

TEST(PointOfInterest, TheHostLearnsWhereEveryoneIsInBothPlayerModels) {
  for (const char* map : {"Clubs_Large", "TD2Template"}) {
    SCOPED_TRACE(map);
    testing_support::TestClient client;
    EXPECT_EQ(Ask(client).Result, ResultCode::Error);

    client.Join(map);
    client.AddPeer("bo");
    client.Engine.RunFor(3);
    const FBGetTuvletPositionsResponse before = Ask(client);
    EXPECT_EQ(before.Result, ResultCode::OK);
    ASSERT_EQ(before.Positions.size(), 2U);
    EXPECT_EQ(before.Positions[0].AccountId, FBID("me"));
    EXPECT_EQ(before.Positions[1].AccountId, FBID("bo"));

    // One second of this input must take the avatar more than 1 unit towards negative Z.
    client.Resolve<SimInputProvider>().Direction = {0, -1};
    client.Engine.RunFor(1);
    EXPECT_LT(Ask(client).Positions.at(0).Position.Z, before.Positions[0].Position.Z - 1);
  }
}

}  // namespace
}  // namespace tandemere::client
