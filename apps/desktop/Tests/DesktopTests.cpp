/*
 * Tests the desktop client's command line, the names that its minimal host gives, and both at work
 * in a running client. The Desktop fixture joins them: Run takes the envelopes that the client has
 * sent to its test host and feeds them to a MinimalHost, from which the tests expect names and
 * looks for accounts and saved photos.
 */
#include <gmock/gmock.h>

#include "apps/desktop/MinimalHost.h"
#include "apps/desktop/Options.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Session/SimSessionManager.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "tests/client/TestClient.h"
#include "tests/support/TestFiles.h"

namespace tandemere::desktop {
namespace {

using namespace client;

std::string Completed(std::vector<std::string> arguments) {
  return Join(ReadOptions(std::move(arguments)).Arguments, " ");
}

TEST(Options, TheMapTheModeAndTheRoomFollowFromEachOther) {
  // With nothing given the map is Clubs_Large, and the room takes the map's name. What was given
  // keeps its place and spelling, so "td2" stays in lower case, and the missing options follow it.
  EXPECT_EQ(Completed({}), "-map Clubs_Large -mode Standard -room Clubs_Large");
  EXPECT_EQ(Completed({"-mode", "td2"}), "-mode td2 -map TD2Template -room TD2Template");
  EXPECT_EQ(Completed({"-map", "ZombieTag", "-room", "ours"}), "-map ZombieTag -room ours -mode TD2");
  EXPECT_TRUE(ReadOptions({}).UsesDefaultService);
  EXPECT_FALSE(ReadOptions({"-service", "example.org:1"}).UsesDefaultService);
}

TEST(Options, SlipsAndWhatCouldNeverJoinAreRefused) {
  // Among them are a misspelt option, a value without its option, options without a value, and a
  // map with a mode that doesn't fit it.
  const std::vector<std::vector<std::string>> cases{{"--map", "Home_Room"},
                                                    {"Home_Room"},
                                                    {"-room"},
                                                    {"-room", "-mode", "tag"},
                                                    {"-map", "Atlantis"},
                                                    {"-mode", "chess"},
                                                    {"-map", "Home_Room", "-mode", "Tag"},
                                                    {"-service", "nowhere"},
                                                    {"-account", std::string(37, 'a')}};
  for (const auto& arguments : cases) EXPECT_THROW(ReadOptions(arguments), ArgumentError) << Join(arguments, " ");
}

TEST(MinimalHost, ItsNamesFitANameTag) {
  // Many random accounts, as a single one would say little about the longest name.
  for (int i = 0; i < 500; ++i) EXPECT_LE(MinimalHost::NameOf(Guid::New().ToString()).size(), 10u);
}

class Desktop : public ::testing::Test {
 protected:
  /// Runs the client with the minimal host listening in.
  void Run(double seconds) {
    // Returning false never satisfies RunUntil, so the client runs for the full time. Clearing
    // keeps an envelope from reaching the host again in the next round.
    const auto pass_on = [this] {
      for (const std::vector<uint8_t>& envelope : client_.Host.Envelopes()) host_.Send(envelope);
      client_.Host.Clear();
      host_.Update(*client_.Engine);
      return false;
    };
    client_.RunUntil(pass_on, seconds);
  }

  // Declared before the host, which takes its path; members are destroyed in reverse order, so the
  // folder outlives the host.
  testing_support::TemporaryFolder photos_;
  MinimalHost host_{photos_.Path()};
  // ReadOptions needs a thread without an engine, and here it runs before TestClient is
  // constructed.
  testing_support::TestClient client_{
      {.Platform = RuntimePlatform::Desktop, .Arguments = ReadOptions({"-account", "ana"}).Arguments}};
};

TEST_F(Desktop, ItJoinsByItselfAndEveryoneIsNamedAndDressedByTheirAccount) {
  Run(3);
  EXPECT_EQ(client_.Resolve<SimSessionManager>().CurrentSpaceInstanceID(), "Clubs_Large");
  const std::string stranger = Guid::New().ToString();
  client_.AddPeer(stranger);
  Run(1);

  const UserCache& users = client_.Resolve<UserCache>();
  EXPECT_EQ(Require(users.TryGetUserDisplayName("ana")), "ana");
  EXPECT_THAT(Require(users.TryGetUserDisplayName(stranger)), ::testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
  for (const std::string& account : {std::string("ana"), stranger}) {
    // The account is the seed, so generating the look again gives the one that the host must have
    // chosen.
    const AvatarDefinition look = client_.Resolve<AvatarGenerator>().GetSeededAvatar(account);
    EXPECT_EQ(Require(users.TryGetUserAvatar(account)).Colors, look.Colors);
  }
}

TEST_F(Desktop, PhotosAreSavedInItsFolderWhateverTheirAlbum) {
  // Used as a path, this album would lead out of the folder; the photo must land inside it all the
  // same.
  client_.Resolve<KestryBridgeSystem>().SendRequestToNative(
      FBRequestSaveImageRequest{FBImage{ImageType::Jpeg, {{1, 2, 3}}}, "../album"});
  Run(0.1);
  const std::vector<std::string> files = ListFiles(photos_.Path());
  ASSERT_THAT(files, ::testing::ElementsAre(::testing::MatchesRegex("photo-[0-9]+.jpg")));
  EXPECT_THAT(ReadFileBytes(JoinPath(photos_.Path(), files[0])), ::testing::ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace tandemere::desktop
