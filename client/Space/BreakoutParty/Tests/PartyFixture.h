/*
 * Gives party tests a running client in a map, with the test playing the host. SetUp joins the map
 * and introduces the local account; a test then builds a party with Party and sends it through
 * Announce or End, which both go through Tell. The lookups resolve the manager, circles, parts and
 * players afresh at each call, so they follow a change of map. TearDown fails a test that leaves a
 * failure in the log.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Space/BreakoutParty/BreakoutPartyManager.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

/// The local user stands at the plaza's entry, and the test is the host that owns the parties.
class PartyFixture : public testing::Test, protected testing_support::TestClient {
 protected:
  static constexpr char kMap[] = "Clubs_Large";

  explicit PartyFixture(EngineSettings settings = {}) : TestClient(std::move(settings)) {}

  // The second of running time lets the join and the avatar's arrival play out before the test
  // body starts.
  void SetUp() override {
    Join(kMap);
    Introduce(kAccount);
    Engine.RunFor(1);
  }
  // A test that provokes failures on purpose must check them and clear log_ before it ends.
  void TearDown() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  // SpaceInstanceId is kMap even after a test has joined another map. Without an activity argument
  // the party is a plain gathering.
  static FBBreakoutParty Party(const char* id, std::vector<FBID> members, FBActivity activity = {}) {
    return {.PartyId = id,
            .SpaceInstanceId = kMap,
            .ParticipantIds = std::move(members),
            .Game = std::nullopt,
            .Activity = std::move(activity)};
  }

  void Announce(const FBBreakoutParty& party) { Tell({.Changed = {party}}); }
  void End(const char* party_id) { Tell({.Removed = {party_id}}); }
  // Delivery alone does not advance the engine, so two frames run before the test goes on.
  void Tell(const FBBreakoutPartiesChangedRequest& request) {
    Host.Deliver(request);
    Engine.RunFrames(2);
  }

  BreakoutPartyManager& Manager() { return ResolveInMap<BreakoutPartyManager>(); }
  BreakoutPartyInstance& CircleOf(std::string_view id) {
    return Require(Manager().GetBreakoutPartyInstance(id), "circle");
  }
  /// An object of a party's circle, by its name.
  SceneObject& Part(std::string_view party_id, std::string_view name) {
    return Require(CircleOf(party_id).Object().FindBelow(name), "part");
  }
  PlayerInstance& Player(std::string_view id) { return Require(Resolve<PlayerInstanceManager>().Find(id), "player"); }
  Vec3 PositionOf(std::string_view account_id) { return Player(account_id).Object().Position(); }

  /// Adds a peer, and lets them land.
  void Place(const std::string& account_id, Vec3 position) {
    Introduce(account_id);
    AddPeer(account_id, position);
    Engine.RunFor(0.5);
  }

  testing_support::LogCapture log_;
};

}  // namespace tandemere::client
