/*
 * Joins a space with a test client, resends the local player's record with various spawn
 * parameters and reads back the record that the simulation holds. The timed tests step the engine
 * to just before and just after the moment when a wait should end.
 */
#include <gmock/gmock.h>

#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Avatars/PlayerDataSync/PlayerDataSyncSystem.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/setup/Game.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::client {
namespace {

using sim::PlayerSpawnStrategy;

// Knows the single id `party`; an empty `Position` stands for a party that has no circle yet.
struct OneParty final : IPartyLocator {
  std::optional<Vec3> FindPartyPosition(std::string_view party_id) const override {
    return party_id == "party" ? Position : std::nullopt;
  }

  std::optional<Vec3> Position;
};

class PlayerDataSync : public ::testing::Test {
 protected:
  PlayerDataSync() { client_.Join("Clubs_Large"); }

  // Both accessors dereference without a check, which relies on the join in the constructor.
  lockstep::SimGame& Game() const { return *_SimRunnerExtensions::TryGetSimGame(); }
  const sim::RuntimePlayer& Record() const { return *_SimRunnerExtensions::TryGetLocalPlayerData(&Game()); }

  void Resend(SpawnParameters parameters) {
    sync_.CurrentSpawnParameters = std::move(parameters);
    sync_.Resend(Game());
  }

  /// Whether a record with that strategy is verified in time.
  bool Arrives(PlayerSpawnStrategy strategy, double seconds) {
    // Succeeds at once if the current record already has the strategy, so a test must first bring
    // about a different one.
    return client_.RunUntil([&] { return Record().PlayerSpawnStrategy == strategy; }, seconds);
  }

  // Moves the record off the entry point, so that a later wait for `EntryPoint` cannot be met by
  // the old record.
  void SendNearPosition() {
    Resend({SpawnType::NearPosition, {}, {2.5f, 0, -4}, Euler(0, 90, 0)});
    ASSERT_TRUE(Arrives(PlayerSpawnStrategy::ClosestPointOnGrid, 1));
  }

  // Declared before the client, so it outlives the system that keeps a pointer to it.
  OneParty parties_;
  testing_support::TestClient client_;
  PlayerDataSyncSystem& sync_ = client_.Resolve<PlayerDataSyncSystem>();
};

TEST_F(PlayerDataSync, TheRecordAsksForAPositionOrAnotherUsersAndOtherwiseForTheEntryPoint) {
  EXPECT_EQ(Record().AccountID, "me");
  SendNearPosition();
  EXPECT_EQ(runner::ToVec3(Record().Position), Vec3(2.5f, 0, -4));
  EXPECT_NEAR(runner::ToFloat(Record().RotationEuler.Y), 90, 0.01);

  // Bo has not joined yet, so no character matches and the entry point is used.
  Resend({SpawnType::NearUser, "bo"});
  EXPECT_TRUE(Arrives(PlayerSpawnStrategy::EntryPoint, 1));

  const lockstep::PlayerRef bo = client_.AddPeer("bo").Player();
  const lockstep::EntityRef character = *sim::FrameExtensions::TryGetEntityByPlayer(client_.Verified(), bo);
  const lockstep::FPVector3 position = client_.Verified().Get<lockstep::Transform3D>(character).Position;
  Resend({SpawnType::NearUser, "bo"});
  EXPECT_TRUE(Arrives(PlayerSpawnStrategy::ClosestPointOnGrid, 1));
  EXPECT_EQ(Record().Position, position);
}

TEST_F(PlayerDataSync, APartysCircleIsWaitedFor) {
  sync_.SetPartyManager(&parties_);
  Resend({SpawnType::NearParty, "party"});
  EXPECT_FALSE(Arrives(PlayerSpawnStrategy::ClosestPointOnGrid, 2.5));
  // Appears between the lookups at 2 and 3 seconds, so the next one finds it, within the 1.5
  // seconds allowed.
  parties_.Position = Vec3(4, 0, 2);
  EXPECT_TRUE(Arrives(PlayerSpawnStrategy::ClosestPointOnGrid, 1.5));
  EXPECT_EQ(Record().PartyID, "party");
  EXPECT_EQ(runner::ToVec3(Record().Position), Vec3(4, 0, 2));
}

TEST_F(PlayerDataSync, APartyThatNeverShowsGivesTheEntryPointAfterFiveSecondsWithOrWithoutAManager) {
  // With a manager the five seconds go into lookups; with null they go into waiting for a manager.
  for (const OneParty* manager : {&parties_, static_cast<OneParty*>(nullptr)}) {
    SendNearPosition();
    sync_.SetPartyManager(manager);
    Resend({SpawnType::NearParty, "party"});
    EXPECT_FALSE(Arrives(PlayerSpawnStrategy::EntryPoint, 4.9));
    EXPECT_TRUE(Arrives(PlayerSpawnStrategy::EntryPoint, 0.8));
    EXPECT_EQ(Record().PartyID, std::nullopt);
  }
}

TEST_F(PlayerDataSync, NewsOfOtherPartiesEndsTheWaitAtTheNextLookup) {
  SendNearPosition();
  sync_.SetPartyManager(&parties_);
  Resend({SpawnType::NearParty, "party"});
  client_.Engine.RunFor(2.5);
  // Names no party at all, yet ends the wait. It comes at 2.5 seconds: nothing has changed by 2.9,
  // and the lookup at 3 is the last.
  client_.Host.Deliver(FBBreakoutPartiesChangedRequest{});
  EXPECT_FALSE(Arrives(PlayerSpawnStrategy::EntryPoint, 0.4));
  EXPECT_TRUE(Arrives(PlayerSpawnStrategy::EntryPoint, 0.8));
}

}  // namespace
}  // namespace tandemere::client
