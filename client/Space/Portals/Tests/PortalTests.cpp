/*
 * Checks the seeded ids against fixed texts, then plays the portal through in a test client. The
 * fixture puts the local user beside the portal, walks them in and out with injected keys, and
 * follows its phases by which part of the view is active. What counts is what reached the host:
 * join requests and "portalUsed" analytics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/KestryBridge/HostServices.h"
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"
#include "client/Space/Portals/PortalBridge.h"
#include "platform/engine/input/InputState.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST(SeededGuid, IsTheSameEverywhere) {
  EXPECT_EQ(GenerateSeededGUID(0).ToString(), "6f460c1a-755d-d8e4-ad67-65d5f519dbc8");
  EXPECT_EQ(GenerateSeededGUID(1).ToString(), "8286d046-9740-a3e4-95cf-ff46699c73c4");
  // The generator uses only the magnitude of the seed.
  EXPECT_EQ(GenerateSeededGUID(-1), GenerateSeededGUID(1));
  // This seed has no positive counterpart in 32 bits and takes a branch of its own in the
  // generator.
  EXPECT_EQ(GenerateSeededGUID(INT32_MIN).ToString(), "6f4c0c1a-735d-d8e4-ad5b-65d5e719dbc8");
}

/// The local user stands just south of the plaza's portal.
class PortalTest : public testing::Test, protected testing_support::TestClient {
 protected:
  void SetUp() override {
    Join("Clubs_Large");
    Introduce(kAccount);
    Console("local.teleport-to-position 7.5 0 -7.5");
    Engine.RunFor(5);
    portal_ = MapScene().FindComponent<PortalBridge>();
  }
  void TearDown() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  void Walk(Key key) {
    Engine->Get<InputState>().InjectKey(key, true);
    Engine.RunFor(1);
    Engine->Get<InputState>().InjectKey(key, false);
    Engine.RunFor(0.5);
  }
  bool Shows(std::string_view part) { return portal_->Object().FindBelow(part)->IsActive(); }

  std::vector<AnalyticProperties> Uses() {
    std::vector<AnalyticProperties> uses;
    // Goes through all the analytics sent so far, so a later call includes the earlier uses.
    for (const auto& event : Host.Sent<FBRequestAnalyticEvent>()) {
      if (event.Payload.Name == "portalUsed") uses.push_back(event.Payload.Properties);
    }
    return uses;
  }
  static AnalyticProperties Use(bool completed, int32_t users, const std::string& session_id) {
    return {{"spaceType", "Open"},
            {"mapID", "00000000-0000-4000-8000-000000000001"},
            {"associatedSpaceID", "Forest_Large"},
            {"completedTeleportation", completed},
            {"numUsersInPortal", users},
            {"portalSessionId", session_id}};
  }

  Handle<PortalBridge> portal_;
  testing_support::LogCapture log_;
};

TEST_F(PortalTest, SteppingOutIsReportedAtOnceAndTravellingWhenTheHostAnswers) {
  EXPECT_TRUE(Shows("Calm"));
  Walk(Key::W);
  EXPECT_TRUE(Shows("Charge"));
  Walk(Key::S);
  EXPECT_FALSE(Shows("Charge"));
  Walk(Key::W);
  ASSERT_TRUE(RunUntil([&] { return Shows("Beam"); }));

  const auto requests = Host.Sent<FBRequestJoinPortalRequest>();
  ASSERT_THAT(requests, SizeIs(1));
  EXPECT_EQ(requests[0].Payload.DestinationId, "Forest_Large");
  EXPECT_EQ(requests[0].Payload.NumAccounts, 1);
  const std::string session_id = requests[0].Payload.SessionId.ToString();
  // Only the broken-off attempt is reported so far, with 0 users left inside. It carries the same
  // session id as the later request, so stepping out did not change the seed.
  EXPECT_THAT(Uses(), ElementsAre(Use(false, 0, session_id)));

  // The answer is matched by the request's id. Even an error counts as a completed use, here with
  // 1 user.
  Host.Deliver(FBRequestJoinPortalResponse{ResultCode::Error}, requests[0].Id);
  Engine.RunFrames(3);
  EXPECT_THAT(Uses(), ElementsAre(Use(false, 0, session_id), Use(true, 1, session_id)));
}

TEST_F(PortalTest, ADisabledViewHearsNothingAndADestroyedOneDropsItsRequest) {
  portal_->SetEnabled(false);
  Walk(Key::W);
  // The portal still fires and shows its beam, as the simulation does not depend on this
  // component.
  ASSERT_TRUE(RunUntil([&] { return Shows("Beam"); }));
  EXPECT_THAT(Host.Sent<FBRequestJoinPortalRequest>(), IsEmpty());

  portal_->SetEnabled(true);
  // The user has not moved, so this waits for the portal to fire again, now with the bridge
  // subscribed.
  ASSERT_TRUE(RunUntil([&] { return !Host.Sent<FBRequestJoinPortalRequest>().empty(); }, 12));
  portal_->DestroyNow();
  Host.Deliver(FBRequestJoinPortalResponse{}, Host.Sent<FBRequestJoinPortalRequest>()[0].Id);
  Engine.RunFrames(3);
  // The answer came after the view was destroyed, so the waiting coroutine never got as far as its
  // report.
  EXPECT_THAT(Uses(), IsEmpty());
}

}  // namespace
}  // namespace tandemere::client
