/*
 * Tests how the local player's data gets from the client's setters into the simulation's player
 * record, and what is refused, merged or forgotten on the way. Most tests drive a client through
 * the session fixture: they set values, let the engine run, then read the events, the data or the
 * record. Two smaller ones cover account colours and emoji filling.
 */
#include "client/Avatars/TD2/Client/AccountIDColorPicker.h"
#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/Tests/SessionFixture.h"
#include "platform/core/Text.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

using namespace std::chrono_literals;

class ClientData : public SessionFixture {
 protected:
  // Null until the simulation holds a record for the local player, which the tests use to tell a
  // pending record from one that has arrived.
  static const sim::RuntimePlayer* Record() {
    return _SimRunnerExtensions::TryGetLocalPlayerData(_SimRunnerExtensions::TryGetSimGame());
  }

  ClientSystem& data_ = client_.Resolve<ClientSystem>();
};

TEST_F(ClientData, OnlyValidValuesOfTheLocalAccountAreTakenAndAFramesChangesAreOneEvent) {
  std::vector<PlayerDataParams> events;
  const Subscription updates =
      data_.PlayerDataParamsUpdated.Subscribe([&](const auto& params) { events.push_back(params); });
  // An id of 36 characters is the longest taken here; 37 are refused.
  EXPECT_FALSE(data_.TrySetAccountID(std::string(37, 'a')));
  ASSERT_TRUE(data_.TrySetAccountID(std::string(36, 'a')));
  // The emoji takes two UTF-16 units, so this name has 129 of them. The longest name accepted
  // below has 126 + 2 = 128.
  EXPECT_FALSE(data_.TrySetDisplayName(std::string(127, 'n') + "😀"));
  EXPECT_FALSE(data_.TrySetDisplayName(""));
  EXPECT_FALSE(data_.TrySetAvatarState({}));
  // One failure for each refusal so far: the long id, the long name, the empty name and the empty
  // avatar state.
  EXPECT_EQ(log_.Failures().size(), 4u);
  // A name for an account other than the local one is refused too, but without logging a failure,
  // so the count stays at four.
  EXPECT_FALSE(data_.TrySetDisplayName("other", "Other"));
  EXPECT_EQ(log_.Failures().size(), 4u);

  const std::string longest_name = std::string(126, 'n') + "😀";
  EXPECT_TRUE(data_.TrySetDisplayName(longest_name));
  EXPECT_TRUE(data_.TrySetAvatarState(sim::AvatarState::None()));
  EXPECT_TRUE(data_.TrySetVoiceChatState(sim::VoiceChatState(false)));
  // All the setters above ran before this first frame, so their changes have to arrive as a single
  // event.
  client_.Engine.RunFrames(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].DisplayName, longest_name);
  EXPECT_EQ(events[0].AvatarState, sim::AvatarState::None());
  EXPECT_FALSE(events[0].VoiceChatState.MicrophoneEnabled);
  EXPECT_EQ(events[0].OverlayState.CircleColor, (lockstep::ColorRGBA{51, 204, 191, 255}));
}

TEST_F(ClientData, AnAccountsColourFollowsItsFirstLetterOrDigit) {
  const auto& picker = client_.Resolve<AccountIDColorPicker>();
  EXPECT_NE(picker.GetColor("a"), picker.GetColor("f"));
  // Each id must get the colour of the one beside it. "-x" skips the dash, "Fa" shows that case
  // doesn't matter, and ids without a letter or digit fall back to the colour of "a". That x
  // matches f shows that colours repeat.
  for (const auto& [id, like] : {std::pair{"0", "c"}, {"-x", "f"}, {"Fa", "f"}, {"__", "a"}, {"", "a"}}) {
    EXPECT_EQ(picker.GetColor(id), picker.GetColor(like)) << id;
  }
}

// The letter used lies outside the Basic Multilingual Plane, so it needs several code units in
// UTF-8 and UTF-16. A cut inside one would lower the count of six or leave a replacement
// character.
TEST(ClientSystemExtensions, EmojiNeverSplitACodePoint) {
  for (int i = 0; i < 200; ++i) {
    const std::u32string filled = ToUtf32(ClientSystemExtensions::EmojiFill("𝒜𝒜𝒜𝒜𝒜𝒜"));
    EXPECT_EQ(std::ranges::count(filled, U'𝒜'), 6);
    EXPECT_EQ(filled.find(U'\uFFFD'), std::u32string::npos);
  }
}

TEST_F(ClientData, ANameThatComesLateOrWhileTheFirstRecordIsInFlightReachesTheGame) {
  // The slow network opens a gap between sending the first record and seeing it in the game, and
  // the second name is set inside that gap.
  client_.Network.SetConditions({.RoundTrip = 200ms});
  client_.Handshake();
  Ask("a", "TD2Template");
  ASSERT_THAT(Told(5), ElementsAre("a Connecting", "a: OK", "a Connected"));
  // The session is already connected, but without a display name there is no player record yet.
  EXPECT_EQ(Record(), nullptr);

  data_.TrySetDisplayName("First");
  client_.Engine.RunFrames(2);
  ASSERT_EQ(Record(), nullptr);
  data_.TrySetDisplayName("Second");
  client_.Engine.RunFor(2);
  ASSERT_NE(Record(), nullptr);
  // The later name must win, although the first one was set before any record existed.
  EXPECT_EQ(Record()->DisplayName, "Second");

  client_.Console("client.randomize-player-data");
  client_.Console("sim.send-player-join-mode Spectator");
  client_.Engine.RunFor(1);
  EXPECT_NE(Record()->DisplayName, "Second");
  EXPECT_NE(Record()->AvatarState, sim::AvatarState::Fallback());
  EXPECT_EQ(Record()->PlayerJoinMode, sim::PlayerJoinMode::Spectator);
}

TEST_F(ClientData, AfterALogoutAnotherAccountsRecordCarriesNothingOfThePreviousUser) {
  client_.Join("TD2Template");
  // Differs from the fallback state on purpose, so that a value left over from this user would
  // show up below.
  ASSERT_TRUE(data_.TrySetAvatarState(sim::AvatarState::None()));
  client_.Engine.RunFor(1);
  ASSERT_EQ(Record()->AvatarState, sim::AvatarState::None());
  client_.Host.Deliver(FBLogoutEvent{});
  client_.Engine.RunFor(1);

  FBJoinSpaceRequest next = client_.JoinRequest("TD2Template");
  next.AccountId = "bo";
  client_.Host.Deliver(next, "bo");
  ASSERT_TRUE(client_.RunUntil([&] { return data_.AccountID() == "bo"; }));
  // Nobody may play under the previous user's name, so there is nothing to send until the host names this one.
  EXPECT_EQ(data_.TryGetPlayerDataParams(), std::nullopt);
  ASSERT_TRUE(data_.TrySetDisplayName("Bo"));
  const PlayerDataParams params = data_.TryGetPlayerDataParams().value();
  EXPECT_EQ(params.DisplayName, "Bo");
  EXPECT_EQ(params.AvatarState, sim::AvatarState::Fallback());
  // Setting the same account again must not count as a change of user, or the name would be lost.
  ASSERT_TRUE(data_.TrySetAccountID("bo"));
  EXPECT_EQ(data_.TryGetPlayerDataParams().value().DisplayName, "Bo");
}

TEST_F(ClientData, TheConsoleMakesAndDestroysControllers) {
  client_.Join("TD2Template");
  // Runs a command, gives it time to take effect and counts the controllers in the verified frame.
  const auto controlled_after = [this](const char* command) {
    client_.Console(command);
    client_.Engine.RunFor(1);
    return client_.Verified().ComponentCount<sim::PlayerControllerRef>();
  };
  // The local player's controller and the new AI one make two. Removing the AI controllers leaves
  // one, and removing the player's own leaves none.
  EXPECT_EQ(controlled_after("sim.create-ai-controller"), 2);
  EXPECT_EQ(controlled_after("sim.destroy-all-ai-controllers"), 1);
  EXPECT_EQ(controlled_after("sim.destroy-player-controller"), 0);
}

}  // namespace
}  // namespace tandemere::client
