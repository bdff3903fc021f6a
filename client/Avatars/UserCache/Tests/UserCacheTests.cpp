/*
 * Drives the user cache through a whole test client, with messages from a fake host or with the
 * `users.*` commands. The results are read at three depths: in the cache itself, in the client
 * system's player data, and in the verified simulation frame. Most cases pair the local user with
 * a peer called bo, to show whose data counts where.
 */
#include <gmock/gmock.h>

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pointee;
using testing_support::TestClient;

// The entry without an id comes first, so the test also shows that the ones after it are still
// handled.
TEST(UserCache, ParticipantsAreStoredAndKeptAndOneWithoutAnIdIsSkipped) {
  TestClient client;
  auto& cache = client.Resolve<UserCache>();
  std::vector<std::string> names;
  const Subscription named = cache.OnUpdateUserDisplayName.Subscribe(
      [&](const std::string&, const std::string& name) { names.push_back(name); });
  const testing_support::LogCapture log;
  // By position: sending unknown, speaking and muted true, an empty look, and blocked.
  const FBSpaceInstanceParticipant ann{"ann", "Ann", {std::nullopt, true, true}, {}, true};

  client.Host.Deliver(FBParticipantsChangedRequest{{}, {{.AccountId = "", .DisplayName = "Nobody"}, ann, ann}});
  // Leaving must not clear the cache: the lookups below still find ann's values after this.
  client.Host.Deliver(FBParticipantsChangedRequest{{"ann"}, {}});
  client.Engine.RunFrames();

  // Ann was listed twice in one message, and each store raises the event even though the name is
  // the same.
  EXPECT_THAT(names, ElementsAre("Ann", "Ann"));
  // A pointer to an empty status means a known user whose state is unknown; bo, who was never
  // added, gives null.
  EXPECT_THAT(cache.TryGetUserSendingAudioStatus("ann"), Pointee(std::nullopt));
  EXPECT_THAT(cache.TryGetUserSpeakingStatus("ann"), Pointee(true));
  EXPECT_THAT(cache.TryGetUserMutedStatus("ann"), Pointee(true));
  EXPECT_THAT(cache.TryGetUserBlockedStatus("ann"), Pointee(true));
  EXPECT_EQ(cache.TryGetUserAvatar("bo"), nullptr);
  EXPECT_EQ(client.Host.Sent<FBParticipantsChangedResponse>().size(), 2U);
  EXPECT_THAT(log.Failures().at(0),
              HasSubstr("[UserCache UpdateUserDisplayName] Trying to add null or empty account ID."));
}

TEST(UserCache, TheLocalUsersNameLookAndMicrophoneReachTheClientSystem) {
  TestClient client;
  client.Join("TD2Template");
  client.Console("users.update-local-display-name Mia");
  client.Console("users.set-sending-audio 2");
  // Bo's later `true` must not replace the local user's `false` from the line before.
  client.Console("users.set-sending-audio 1 bo");
  AvatarDefinition look;
  look.SetColor("Skin", {1, 0, 0, 1});
  // Bo's empty look follows the local one, so a mix-up would wipe the red skin, which arrives as
  // 255, 0, 0, 255.
  client.Host.Deliver(FBUpdateAvatarAppearanceRequest{
      {{TestClient::kAccount, AvatarDefinition::ToFBAvatarAppearance(look)}, {"bo", {}}}});
  client.Engine.RunFrames();

  const PlayerDataParams data = client.Resolve<ClientSystem>().TryGetPlayerDataParams().value();
  EXPECT_EQ(data.DisplayName, "Mia");
  EXPECT_EQ(data.AvatarState.SkinColor, (lockstep::ColorRGBA{255, 0, 0, 255}));
  EXPECT_FALSE(data.VoiceChatState.MicrophoneEnabled);
}

TEST(UserCache, SpeechLastsUntilTheHostEndsItAndOnlyTheLocalUsersCounts) {
  TestClient client;
  client.Join("Clubs_Large");
  const auto speaking_after = [&](std::string_view command) {
    client.Console(command);
    client.Engine.RunFor(1);
    // Speech travels to the simulation as a button of player 0, the local user.
    return client.Verified().GetPlayerInput(0).ReservedButton0.IsDown();
  };
  EXPECT_FALSE(speaking_after("users.set-speaking 1 bo"));
  EXPECT_TRUE(speaking_after("users.set-speaking 1"));
  // Bo falling silent doesn't end the local user's speech. The 0 below does, although it means
  // unknown and not false.
  EXPECT_TRUE(speaking_after("users.set-speaking 2 bo"));
  EXPECT_FALSE(speaking_after("users.set-speaking 0"));
}

TEST(UserCache, MutingAPeerReachesAPlayerControllerGame) {
  TestClient client;
  client.Join("TD2Template");
  client.AddPeer("bo");
  // Adds up the muted entries of all voice chat entities, so a single leftover entry shows.
  const auto muted_count = [&] {
    size_t count = 0;
    for (const auto& [entity, voice] : client.Verified().Filter<sim::VoiceChat>()) {
      count += client.Verified().Elements(voice.MutedPlayers).size();
    }
    return count;
  };
  client.Console("users.set-muted true bo");
  EXPECT_TRUE(client.RunUntil([&] { return muted_count() == 1; }));

  // The cache keeps this 50 character id. The final count of 0 also shows that it left no entry in
  // the simulation's lists.
  const std::string overlong(50, 'x');
  client.Console("users.set-muted true " + overlong);
  EXPECT_THAT(client.Resolve<UserCache>().TryGetUserMutedStatus(overlong), Pointee(true));

  client.Console("users.set-muted false bo");
  EXPECT_TRUE(client.RunUntil([&] { return muted_count() == 0; }));
}

}  // namespace
}  // namespace tandemere::client
