/*
 * Each test starts its own service process and lets real client processes join one space called
 * "plaza", then steers them with console commands and messages. The avatar counts, the screenshots
 * and the requests that a client sends to its host are what gets checked. Since everything happens
 * in other processes, a test polls for a state until it comes or patience runs out. To prove that
 * something did not happen, it first waits for a later effect and then looks for leftover
 * messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"
#include "tests/support/LocalHttpServer.h"

namespace tandemere::client {
namespace {

using testing::IsEmpty;
using testing_support::HostProcess;

// The ring and the icon are unlit, so they show exactly these colours.
constexpr Color32 kOpenColor{0x3f, 0xdc, 0x7f};
constexpr Color32 kLockedColor{0xff, 0xc2, 0x1f};
constexpr Color32 kIconColor{255, 0, 255};

// The fixture owns the service and every client that a test enters, so a test holds only
// references.
class Parties : public testing::Test {
 protected:
  /// A real client in the plaza, at its entry or beside a friend.
  HostProcess& Enter(const std::string& account, std::optional<FBID> beside = std::nullopt, bool render = false) {
    // Without render a client gets no picture, so a test that calls Shows must pass true.
    const HostProcess::Options options{.Service = service_.Address(), .Render = render, .Size = "360x640"};
    // Held by pointer, so that the reference returned for one client stays valid when a later
    // Enter makes the vector grow.
    HostProcess& host = *hosts_.emplace_back(std::make_unique<HostProcess>(options));
    FBJoinSpaceRequest join{.InstanceId = "plaza",
                            .MapId = "00000000-0000-4000-8000-000000000001",
                            .AccountId = account,
                            .FriendId = std::move(beside),
                            .Type = SpaceType::Open};
    // All three accounts are announced to every client, whoever has entered so far. The avatar
    // count therefore tells who is really there, not who is listed.
    for (const char* name : {"ann", "bo", "cy"}) join.Participants.push_back({name, name, {true, false}});
    host.Handshake();
    EXPECT_EQ(host.Ask<FBJoinSpaceResponse>(join).Result, JoinSpaceResult::OK);
    return host;
  }

  /// Polls the host's list of avatars.
  static void AwaitAvatars(HostProcess& host, size_t count) {
    // Exactly this count must be met. A failed assertion leaves only this helper, and the test
    // that called it goes on.
    ASSERT_TRUE(Eventually([&] {
      return host.Ask<FBGetTuvletPositionsResponse>(FBGetTuvletPositionsRequest{}).Positions.size() == count;
    }));
  }

  /// Whether a good patch of the colour comes to be on the screen.
  static bool Shows(HostProcess& host, Color32 color) {
    // Takes a new screenshot on each try, because a ring or a downloaded icon may appear some
    // frames after the message that causes it.
    return Eventually([&] {
      const Image screen = Image::Decode(ReadFileBytes(host.Screenshot("party.png")));
      int count = 0;
      for (int y = 0; y < screen.Height(); ++y) {
        // The comparison is exact, so blended pixels at an edge do not count.
        for (int x = 0; x < screen.Width(); ++x) count += screen.GetPixel(x, y) == color;
      }
      // More than 400 of the 360 x 640 = 230400 pixels, so a few stray ones are not enough.
      return count > 400;
    });
  }

  static bool Eventually(const std::function<bool()>& condition) {
    // There is no sleep between tries. Each condition used here asks a client and waits for its
    // reply, which keeps the loop from spinning.
    const auto deadline = testing_support::Deadline(HostProcess::kPatienceSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
    }
    return false;
  }

  // Declared before the clients, so it is destroyed after them and they never outlive their
  // service by the fixture's doing.
  testing_support::ServiceProcess service_;
  std::vector<std::unique_ptr<HostProcess>> hosts_;
};

TEST_F(Parties, AnOutsiderSeesTheCircleItsLockAndItsGamesIcon) {
  testing_support::LocalHttpServer icons;
  icons.Serve("/go.png", Image(64, 64, kIconColor).EncodePng());
  // Bo has to be in the plaza before Ann enters, as she asks to be placed beside him.
  AwaitAvatars(Enter("bo"), 1);
  HostProcess& ann = Enter("ann", "bo", true);
  AwaitAvatars(ann, 2);

  // Only Bo takes part, which makes Ann the outsider who looks at the circle.
  FBBreakoutParty party{.PartyId = "party",
                        .SpaceInstanceId = "plaza",
                        .ParticipantIds = {"bo"},
                        .Game = FBGame{"go", "Go", icons.Url("/go.png")}};
  ann.Ask<FBBreakoutPartiesChangedResponse>(FBBreakoutPartiesChangedRequest{.Added = {party}});
  EXPECT_TRUE(Shows(ann, kOpenColor));
  EXPECT_TRUE(Shows(ann, kIconColor));

  party.PrivacyMode = PartyPrivacyMode::Locked;
  // The same PartyId goes out under Changed this time, so the party already on display must take
  // the new colour.
  ann.Ask<FBBreakoutPartiesChangedResponse>(FBBreakoutPartiesChangedRequest{.Changed = {party}});
  EXPECT_TRUE(Shows(ann, kLockedColor));
}

TEST_F(Parties, ComingUpToSomeoneShowsTheirProfileOnceAndLeavingHidesIt) {
  AwaitAvatars(Enter("bo"), 1);
  HostProcess& ann = Enter("ann", "bo");
  EXPECT_EQ(ann.Await<FBShowUserProfileRequest>().AccountId, "bo");
  // The key is never released, so Ann keeps walking away from Bo.
  ann.Command("key S down");
  EXPECT_EQ(ann.Await<FBHideUserProfileRequest>().AccountId, "bo");
  ann.Sync();
  // The first request was taken by the Await above, so anything found here would be a second
  // showing.
  EXPECT_THAT(ann.Untaken(FBShowUserProfileRequest::kPayload), IsEmpty());
}

TEST_F(Parties, ThoseInThePortalTravelUnderOneSessionId) {
  HostProcess& ann = Enter("ann");
  HostProcess& bo = Enter("bo");
  HostProcess& bystander = Enter("cy");
  // Everyone must see all three before the teleports, or the bystander's silence at the end would
  // prove little.
  for (HostProcess* host : {&ann, &bo, &bystander}) AwaitAvatars(*host, 3);
  ann.Command("console local.teleport-to-position 6.5 0 -5.5");
  bo.Command("console local.teleport-to-position 7.5 0 -5.5");

  // On a slow machine one of them may miss the first departure. Nobody takes them away, so both are in the next.
  const auto together = [](const FBRequestJoinPortalRequest& request) { return request.NumAccounts == 2; };
  // Requests with another count are passed over, so a departure that took only one of them does
  // not fail the test.
  const auto anns = ann.Await<FBRequestJoinPortalRequest>(together);
  const auto bos = bo.Await<FBRequestJoinPortalRequest>(together);
  EXPECT_EQ(anns.SessionId, bos.SessionId);
  // As long as the MapId that Enter sends: 32 digits and 4 hyphens.
  EXPECT_EQ(anns.SessionId.ToString().size(), 36);
  EXPECT_EQ(anns.DestinationId, "Forest_Large");

  // Once the bystander has seen a later change, it has been through the departure too.
  ann.Command("console local.despawn");
  // The count falls from 3 to 2 when Ann's avatar goes.
  AwaitAvatars(bystander, 2);
  EXPECT_THAT(bystander.Untaken(FBRequestJoinPortalRequest::kPayload), IsEmpty());
}

}  // namespace
}  // namespace tandemere::client
