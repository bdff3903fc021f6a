/*
 * Two clients join the same plaza through one service, and each watches the other's avatar by
 * asking for the list of positions. While Layla walks, Ann's client is given changes to Layla's
 * name, media and blocked status. Positions are polled until they fit, and at the end both clients
 * must exit with 0 and leave logs without errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"

namespace tandemere::client {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::HostProcess;
using Positions = std::map<std::string, FBVector3>;

/// With no parts of their own, so in the base outfit.
FBSpaceInstanceParticipant Participant(const std::string& account, const std::string& name) {
  return {.AccountId = account, .DisplayName = name, .MediaStatus = {true, false}};
}

void JoinPlaza(HostProcess& host, const std::string& account) {
  host.Handshake();
  // Both clients get the same two participants. Layla's name is right-to-left and ends in an
  // emoji, so joining also covers text beyond ASCII.
  const FBJoinSpaceRequest join{.InstanceId = "plaza",
                                .MapId = "00000000-0000-4000-8000-000000000001",
                                .AccountId = account,
                                .Type = SpaceType::Open,
                                .Participants = {Participant("ann", "Ann"), Participant("layla", "ليلى 🌸")}};
  // On failure this leaves only JoinPlaza, not the test that called it.
  ASSERT_EQ(host.Ask<FBJoinSpaceResponse>(join).Result, JoinSpaceResult::OK);
}

/// Whether the avatars, as that client sees them, come to stand like that.
bool Sees(HostProcess& host, const std::function<bool(Positions&)>& condition) {
  const auto deadline = testing_support::Deadline(HostProcess::kPatienceSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Built anew for each try, so an avatar that has gone does not linger. Accounts are the keys,
    // so size() counts distinct people.
    Positions positions;
    for (const auto& avatar : host.Ask<FBGetTuvletPositionsResponse>(FBGetTuvletPositionsRequest{}).Positions) {
      positions[avatar.AccountId.ToString()] = avatar.Position;
    }
    // The map is passed as mutable because the conditions use operator[], which adds an entry for
    // an absent account instead of throwing.
    if (condition(positions)) return true;
  }
  return false;
}

TEST(Plaza, TwoPeopleMeetWalkAndChangeWithoutAnError) {
  const testing_support::ServiceProcess service;
  HostProcess ann({.Service = service.Address()});
  HostProcess layla({.Service = service.Address()});
  JoinPlaza(ann, "ann");
  JoinPlaza(layla, "layla");
  ASSERT_TRUE(Sees(ann, [](Positions& at) { return at.size() == 2; }));

  // Held down until the check of her position below, so the three updates reach Ann's client while
  // Layla is on the move.
  layla.Command("key S down");
  ann.Ask<FBUpdateDisplayNameResponse>(FBUpdateDisplayNameRequest{{{"layla", "Layla"}}});
  ann.Ask<FBUpdateMediaStatusResponse>(FBUpdateMediaStatusRequest{{{"layla", {false, false, true}}}});
  ann.Ask<FBUpdateBlockedStatusesResponse>(FBUpdateBlockedStatusesRequest{{{"layla", true}}});
  // Asked after the block, so Ann's client must still report where a blocked person walks.
  EXPECT_TRUE(Sees(ann, [](Positions& at) { return at["layla"].Z < -7; }));
  layla.Command("key S up");

  ann.Command("console local.teleport-to-position 0 0 8");
  // The target is 8, but anything above 6 will do, so the avatar need not have arrived at the
  // exact spot on Layla's client.
  EXPECT_TRUE(Sees(layla, [](Positions& at) { return at["ann"].Z > 6; }));

  for (HostProcess* host : {&ann, &layla}) {
    // Finish comes before the log is read, so errors during the shutdown count as well.
    EXPECT_EQ(host->Finish(), 0);
    EXPECT_THAT(host->Log(), AllOf(Not(HasSubstr("[Error]")), Not(HasSubstr("[Exception]"))));
  }
}

}  // namespace
}  // namespace tandemere::client
