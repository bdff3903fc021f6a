/*
 * Checks breakout parties from the host's message to what the user sees and what is sent back.
 * Most tests put players in the map with Place, send a party with Announce, then look at the
 * circle's parts, the players or the requests that the host received. Effects that take time, such
 * as moves, camera blends and downloads, need frames to run first, hence the many waits.
 * GameIconTest adds a local HTTP server and judges the icon downloads by the number of requests it
 * got.
 */
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/BreakoutParty/Tests/PartyFixture.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiGraphic.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/PlayerComponents.h"
#include "tests/support/LocalHttpServer.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing_support::LocalHttpServer;

// The centres of free cells, well away from the entry.
constexpr Vec3 kWest(-4.5f, 0, 6.5f);
// The two lie 8 apart with their midpoint at (-0.5, 0, 6.5), figures on which the layout tests
// rely.
constexpr Vec3 kEast(3.5f, 0, 6.5f);

FBActivity Game(const std::string& name, const std::string& image_url = "") {
  return FBActivity(FBGameActivityDetails{{"game", name, image_url}});
}

class BreakoutPartyTest : public PartyFixture {
 protected:
  Color RingColor(std::string_view id) { return Part(id, "Band").Require<SpriteRenderer>().Color; }
  Color NameColor(std::string_view account_id) {
    return Player(account_id).Object().FindBelow("Name")->Require<UiText>().GetColor();
  }
  // Joins the two labels with a space, so a game without a name gives "Playing " with the space at
  // its end.
  std::string Caption(std::string_view id) {
    return Part(id, "Game Status").Require<UiText>().Text() + " " + Part(id, "Game Name").Require<UiText>().Text();
  }
  // The mark is a component of the player's entity in the simulation, so a test that expects it to
  // go waits for that with RunUntil.
  bool IsMarkedAsTeleported() { return Verified().Has<sim::TeleportDetails>(Player(kAccount).EntityRef()); }
  bool Arrives(Vec3 place) {
    return RunUntil([&] {
      // Looked up anew each time, as there may be no local player for a while; that counts as not
      // yet arrived.
      const PlayerInstance* local = Resolve<PlayerInstanceManager>().LocalPlayer();
      return local && glm::distance(local->Object().Position(), place) < 2;
    });
  }

  void Tap(std::string_view party_id, std::string_view button) {
    const SceneObject& object = Part(party_id, button);
    // The button's position is turned into a pixel by its own root canvas, so the tap takes the
    // same way as a touch on the screen.
    Tap(Canvas::RootOf(object).WorldToScreen(object.Position()));
  }
  void Tap(Vec2 pixel) {
    // Down and up use the same finger and pixel, so this is a tap and not a drag. The frames that
    // follow let it take effect.
    Engine->Get<InputState>().InjectTouch(0, TouchAction::Down, pixel);
    Engine->Get<InputState>().InjectTouch(0, TouchAction::Up, pixel);
    Engine.RunFrames(4);
  }
};

TEST_F(BreakoutPartyTest, ACircleEnclosesItsMembersAndLendsThemItsColour) {
  Place("bo", kWest);
  Place("cy", kEast);
  const Color bos_own = NameColor("bo");
  const Color cys_own = NameColor("cy");

  // The participant "absent" has no player in the map and must affect neither the place nor the
  // size of the circle.
  FBBreakoutParty party = Party("p", {"bo", "cy", "absent"});
  Announce(party);
  EXPECT_LT(glm::distance(CircleOf("p").GetCirclePosition(), Vec3(-0.5f, 0, 6.5f)), 0.1f);
  // The members are 8 apart and the circle adds 2, which makes 10; the radius for interaction
  // below is half of that.
  EXPECT_NEAR(CircleOf("p").GetCircleDiameter(), 10, 0.01);
  EXPECT_NEAR(Part("p", "Ring").LocalScale().z, 10, 0.01);
  EXPECT_NEAR(CircleOf("p").PopUpInteractable().Radius(), 5, 0.01);
  const Color open = RingColor("p");
  // Tests for a clearly green colour instead of an exact one, so the shade can be adjusted freely.
  EXPECT_GT(open.G, 2 * open.R);
  EXPECT_EQ(NameColor("bo"), open);
  EXPECT_EQ(NameColor("cy"), open);

  party.PrivacyMode = PartyPrivacyMode::Locked;
  // With cy gone he gets his own colour back, and the circle shrinks to 5, its size around a
  // single member.
  party.ParticipantIds = {"bo"};
  Announce(party);
  EXPECT_GT(RingColor("p").R, 0.9f);
  EXPECT_EQ(NameColor("bo"), RingColor("p"));
  EXPECT_EQ(NameColor("cy"), cys_own);
  EXPECT_EQ(CircleOf("p").GetCircleDiameter(), 5);

  // Taken before the party ends, because afterwards no circle is listed under its ID. The object
  // itself is switched off and not destroyed, so it can still be asked.
  const SceneObject& circle = CircleOf("p").Object();
  End("p");
  EXPECT_EQ(NameColor("bo"), bos_own);
  EXPECT_FALSE(circle.IsActive());
  EXPECT_THAT(Manager().InstancesByPartyID(), IsEmpty());
}

TEST_F(BreakoutPartyTest, ACircleSitsAtItsLowestMemberAndStaysPutWithoutAny) {
  Announce(Party("p", {"absent"}));
  // The points are 10 apart along x, so the centre is at 5 and the diameter is 10 + 2 = 12. The
  // height is the lower of 2 and 0.5, not their average.
  CircleOf("p").SetParticipants({}, std::vector<Vec3>{{0, 2, 0}, {10, 0.5f, 0}});
  // An empty layout must not send the circle to the origin or shrink it; the checks below still
  // see the previous one.
  CircleOf("p").SetParticipants({}, {});
  EXPECT_EQ(CircleOf("p").GetCirclePosition(), Vec3(5, 0.5f, 0));
  EXPECT_EQ(CircleOf("p").GetCircleDiameter(), 12);
}

TEST_F(BreakoutPartyTest, ACircleGoesToItsFirstMemberButDoesNotStretchToDistantOnes) {
  // Announced before anyone is placed, unlike in the first test, where the same two positions gave
  // a circle of 10. Here bo attracts the circle and cy, 8 away, doesn't widen it, though he still
  // takes its colour.
  Announce(Party("p", {"bo", "cy"}));
  Place("bo", kWest);
  Place("cy", kEast);
  EXPECT_LT(glm::distance(CircleOf("p").GetCirclePosition(), kWest), 0.2f);
  EXPECT_EQ(CircleOf("p").GetCircleDiameter(), 5);
  EXPECT_EQ(NameColor("cy"), RingColor("p"));
}

TEST_F(BreakoutPartyTest, JoiningFromAfarBringsTheUserToTheCircleAndLeavingClearsTheMark) {
  Place("bo", kWest);
  Announce(Party("p", {"bo"}));
  Announce(Party("p", {"bo", kAccount}));
  // The user already belongs to the party but is still far off, so the circle stays at the size
  // for bo alone.
  EXPECT_EQ(CircleOf("p").GetCircleDiameter(), 5);
  ASSERT_TRUE(Arrives(kWest));
  EXPECT_TRUE(IsMarkedAsTeleported());
  EXPECT_EQ(NameColor(kAccount), RingColor("p"));

  // The mark keeps them in the layout even when the circle is elsewhere.
  CircleOf("p").SetParticipants({}, std::vector{kEast});
  // Announcing the party again lays the circle out anew, which brings it back from the east to the
  // marked user.
  Announce(Party("p", {"bo", kAccount}));
  EXPECT_LT(glm::distance(CircleOf("p").GetCirclePosition(), PositionOf(kAccount)), 0.1f);

  Announce(Party("p", {"bo"}));
  EXPECT_TRUE(RunUntil([&] { return !IsMarkedAsTeleported(); }));
}

TEST_F(BreakoutPartyTest, NobodyIsMovedToTheirOwnNewPartyOrToOneThatTheyStandIn) {
  const Vec3 start = PositionOf(kAccount);
  const lockstep::EntityRef character = Player(kAccount).EntityRef();
  // The user is the first member, so the circle forms around them and there is nowhere to go.
  Announce(Party("mine", {kAccount}));
  // One step away is well within the radius of 2.5 around a single member, so the user already
  // stands in the circle of "theirs".
  Place("bo", start + kRight);
  Announce(Party("theirs", {"bo"}));
  End("mine");
  Announce(Party("theirs", {"bo", kAccount}));
  Engine.RunFor(4);
  // Comparing the entity also catches a respawn that would put the user back in the same place.
  EXPECT_EQ(Player(kAccount).EntityRef(), character);
  EXPECT_FALSE(IsMarkedAsTeleported());
}

TEST_F(BreakoutPartyTest, TheCameraFramesTheUsersCircleWhileTheyAreInIt) {
  Place("bo", kWest);
  const CamRig& rig = ResolveInMap<CamRig>();
  Announce(Party("p", {"bo", kAccount}));
  // Gives the camera time to settle, as the measurements below are taken from the picture.
  Engine.RunFor(5);
  ASSERT_EQ(rig.VirtualCamBrain->LiveCamera(), rig.VirtualCameraParty.Get());
  const Vec3 radius = kRight * CircleOf("p").GetCircleDiameter() / 2.f;
  const float left = rig.PrimaryCamera->WorldToViewport(CircleOf("p").GetCirclePosition() - radius).x;
  const float right = rig.PrimaryCamera->WorldToViewport(CircleOf("p").GetCirclePosition() + radius).x;
  // The edges of the circle belong near 5% and 95% of the width. The tolerance lets them reach the
  // border of the picture but not pass it.
  EXPECT_NEAR(left, 0.05, 0.05);
  EXPECT_NEAR(right, 0.95, 0.05);

  End("p");
  // No frames run after the party ends, so the switch back to the usual camera has to be
  // immediate.
  EXPECT_EQ(rig.VirtualCamBrain->LiveCamera(), rig.VirtualCamera.Get());
}

TEST_F(BreakoutPartyTest, AMembersButtonsOnlyAskTheHost) {
  FBBreakoutParty party = Party("p", {kAccount});
  // Starting from a locked party means that the Lock button must ask for the opposite, Unlocked.
  party.PrivacyMode = PartyPrivacyMode::Locked;
  Announce(party);
  Engine.RunFor(2);
  EXPECT_FALSE(Part("p", "Game Info").IsActive());
  const Color locked = RingColor("p");

  for (const char* button : {"Invite", "Lock", "Leave"}) Tap("p", button);
  const auto invitations = Host.Sent<FBRequestInviteToPartyRequest>();
  const auto updates = Host.Sent<FBRequestPartyUpdateRequest>();
  const auto leaves = Host.Sent<FBRequestLeaveOrEndPartyRequest>();
  ASSERT_THAT((std::vector{invitations.size(), updates.size(), leaves.size()}), ElementsAre(1, 1, 1));
  EXPECT_EQ(invitations[0].Payload.PartyId, "p");
  EXPECT_EQ(updates[0].Payload.PartyId, "p");
  EXPECT_EQ(updates[0].Payload.PrivacyMode, PartyPrivacyMode::Unlocked);
  EXPECT_EQ(leaves[0].Payload.PartyId, "p");
  // The button alone doesn't change the circle; the colour waits for the host to announce the new
  // mode.
  EXPECT_EQ(RingColor("p"), locked);
}

TEST_F(BreakoutPartyTest, TheButtonsFloatAboveTheCircleUpToACap) {
  Announce(Party("p", {kAccount}));
  const auto height = [this] {
    Engine.RunFor(2);
    return Part("p", "Container").Require<UiRect>().AnchoredPosition().y / 1920;
  };
  EXPECT_NEAR(height(), 0.72, 0.1);
  // On a wider screen the buttons would rise further, and the cap holds them at exactly 0.9.
  Engine->Get<Screen>().Width = 1200;
  EXPECT_FLOAT_EQ(height(), 0.9f);

  // Without a UI camera the height goes to the cap even on a narrow screen. The party is announced
  // again once both changes are in place.
  ResolveInMap<CamRig>().UiCamera = nullptr;
  Engine->Get<Screen>().Width = 540;
  Announce(Party("p", {kAccount}));
  EXPECT_FLOAT_EQ(height(), 0.9f);
}

TEST_F(BreakoutPartyTest, OutsidersSeeTheActivityInABubbleThatFitsIt) {
  // One party goes through all the cases, so each caption also has to replace the one before. The
  // game comes last because the checks on the short name "Go" below depend on it.
  const std::pair<FBActivity, std::string> cases[] = {
      {{}, "Currently Hanging Out"},
      {FBActivity(FBYouTubeActivityDetails{}), "Watching YouTube"},
      {FBActivity(FBPhotoboothActivityDetails{}), "Currently Photo Booth"},
      {Game("Go"), "Playing Go"},
  };
  for (const auto& [activity, caption] : cases) {
    Announce(Party("p", {"bo"}, activity));
    EXPECT_EQ(Caption("p"), caption);
  }
  EXPECT_TRUE(Part("p", "Game Info").IsActive());
  EXPECT_FALSE(Part("p", "Party Info").IsActive());

  UiText& name = Part("p", "Game Name").Require<UiText>();
  EXPECT_LT(name.GetRect().Width(), 200);
  // Noted before the next announcement, which changes the text of this same label.
  const float full_size = name.ShownFontSize();
  Announce(Party("p", {"bo"}, Game("The Very Long Adventures of Sir Waffles")));
  // The bubble grows with the name up to 480; beyond that the font shrinks to make the text fit.
  EXPECT_EQ(name.GetRect().Width(), 480);
  EXPECT_LT(name.ShownFontSize(), full_size);
}

TEST_F(BreakoutPartyTest, ACircleOffersItsPartyUntilTheUserIsInOne) {
  // At 2 units from bo the user is inside his circle, whose radius is 2.5, so the offer comes
  // without a tap.
  Place("bo", PositionOf(kAccount) + kRight * 2.f);
  Announce(Party("p", {"bo"}));
  const auto shown = Host.Sent<FBRequestShowJoinBreakoutPartyRequest>();
  ASSERT_THAT(shown, SizeIs(1));
  EXPECT_EQ(shown[0].Payload.PartyId, "p");

  // Being in any party is enough to withdraw the offer, even when it's a different one. The count
  // at the end shows that it isn't made again.
  Announce(Party("mine", {kAccount}));
  const auto hidden = Host.Sent<FBRequestHideJoinBreakoutPartyRequest>();
  ASSERT_THAT(hidden, SizeIs(1));
  EXPECT_EQ(hidden[0].Payload.PartyId, "p");
  EXPECT_THAT(Host.Sent<FBRequestShowJoinBreakoutPartyRequest>(), SizeIs(1));
}

TEST_F(BreakoutPartyTest, ATapOnADistantCircleOrItsBubbleOffersItToOutsidersOnly) {
  // Returns the total so far and not the offers from this tap, hence the expected 1, 2 and again
  // 2.
  const auto taps_that_offered = [this](Vec3 offset) {
    Engine.RunFor(2);
    Tap(Vec2(ResolveInMap<CamRig>().PrimaryCamera->WorldToScreen(CircleOf("p").GetCirclePosition() + offset)));
    Engine.RunFor(1);
    return Host.Sent<FBRequestShowJoinBreakoutPartyRequest>().size();
  };
  // Off the centre but about 1.8 from it, so still within the radius of 2.5; the other offset aims
  // above the circle, at the bubble.
  const Vec3 floor(1.5f, 0, -1);
  Place("bo", {0.5f, 0, 6.5f});
  Announce(Party("p", {"bo"}));
  EXPECT_EQ(taps_that_offered(floor), 1);
  EXPECT_EQ(taps_that_offered(kUp * 3.3f), 2);

  Announce(Party("p", {"bo", kAccount}));
  // Joining moves the user and the camera, so the tap waits until the circle's place on the screen
  // is steady.
  Engine.RunFor(3);
  EXPECT_EQ(taps_that_offered(floor), 2);
}

TEST_F(BreakoutPartyTest, AMapCatchesUpWithThePartiesOfItsOwnSpace) {
  FBJoinSpaceRequest join = JoinRequest("Forest_Large");
  FBBreakoutParty here = Party("here", {kAccount}, Game("Go"));
  here.SpaceInstanceId = join.InstanceId;
  here.PrivacyMode = PartyPrivacyMode::Locked;
  Host.Deliver(join);
  // The parties must arrive while no manager exists, so that the new map can only learn of them by
  // catching up.
  ASSERT_TRUE(RunUntil([&] { return !BreakoutPartyManager::Find(Engine->GetScenes()); }));
  Tell({.Added = {here, Party("elsewhere", {"bo"})}});

  ASSERT_TRUE(RunUntil([&] { return Resolve<PlayerInstanceManager>().LocalPlayer() != nullptr; }));
  Engine.RunFor(1);
  // The party "elsewhere" doesn't carry the ID of the joined space and so gets no circle.
  EXPECT_THAT(Manager().InstancesByPartyID(), ElementsAre(testing::Key("here")));
  EXPECT_EQ(Caption("here"), "Playing Go");
  EXPECT_GT(RingColor("here").R, 0.9f);
}

TEST_F(BreakoutPartyTest, AJoinThatNamesAPartyEntersAtItsCircleOrElseAtTheEntry) {
  // Read before anything moves the user, while they are still where they entered.
  const Vec3 entry = PositionOf(kAccount);
  Place("bo", kWest);
  const auto come_back_to = [this](const FBBreakoutParty& party) {
    Join("Forest_Large");
    FBJoinSpaceRequest join = JoinRequest(kMap);
    // The join names the party, but its members only become known with the announcement below,
    // after the map is there and both players are introduced.
    join.PartyId = party.PartyId;
    Host.Deliver(join);
    ASSERT_TRUE(RunUntil([&] { return Engine->GetScenes().Find(kMap) != nullptr; }));
    for (const char* account_id : {kAccount, "bo"}) Introduce(account_id);
    Engine.RunFor(0.5);
    Announce(party);
    Engine.RunFor(4);
  };

  // Here bo is in the map, so the circle has a place and the user enters there with the mark.
  come_back_to(Party("p", {"bo", kAccount}));
  EXPECT_LT(glm::distance(PositionOf(kAccount), kWest), 2);
  EXPECT_TRUE(IsMarkedAsTeleported());
  EXPECT_EQ(NameColor(kAccount), RingColor("p"));
  EXPECT_TRUE(Part("p", "Party Info").IsActive());

  // With none of its members in the map, the circle is nowhere yet.
  come_back_to(Party("q", {"absent", kAccount}));
  EXPECT_LT(glm::distance(PositionOf(kAccount), entry), 4);
  EXPECT_FALSE(IsMarkedAsTeleported());
  // Once the user has entered, the circle forms around them as its only member in the map.
  EXPECT_LT(glm::distance(CircleOf("q").GetCirclePosition(), PositionOf(kAccount)), 0.2f);
}

TEST_F(BreakoutPartyTest, AnUnknownPrivacyModeIsAnsweredWithAnError) {
  FBBreakoutParty party = Party("p", {"bo"});
  // A value outside the enum, as a host with more modes might send.
  party.PrivacyMode = PartyPrivacyMode{7};
  Announce(party);
  const auto errors = Host.Sent<FBErrorResponse>();
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(*errors[0].Payload.Reason,
              testing::HasSubstr("PartyPrivacyMode 7 not implemented on BreakoutPartyInstance yet!"));
  // The circle still exists and falls back to white.
  EXPECT_EQ(CircleOf("p").GetPartyColor(), kWhite);
  log_.Clear();
}

TEST_F(BreakoutPartyTest, ConsoleCommandsFakeTheHostsChanges) {
  const PartyCache& cache = Resolve<PartyCache>();
  Place("bo", kWest);
  // The empty ID asks for a generated one, whose text form has 36 characters; the commands below
  // need it, so it's read back from the cache.
  Console("parties.start \"\"");
  ASSERT_THAT(cache.GetAllParties(), ElementsAre(SizeIs(36)));
  const std::string id = cache.GetAllParties()[0];
  EXPECT_EQ(Caption(id), "Playing ");

  Console("parties.set-activity " + id + " 2");
  Console("parties.set-privacy " + id + " true");
  Console("parties.invite-everyone " + id);
  EXPECT_THAT(*cache.TryGetParticipants(id), ElementsAre(kAccount, "bo"));
  Console("parties.remove-local-player-from-party " + id);
  EXPECT_THAT(*cache.TryGetParticipants(id), ElementsAre("bo"));
  // Set three commands earlier, the activity has survived the changes to privacy and members, as
  // each of those starts from the cached party.
  EXPECT_EQ(Caption(id), "Watching YouTube");
  Console("parties.set-game-name " + id + " Chess");
  EXPECT_EQ(Caption(id), "Playing Chess");
  EXPECT_EQ(*cache.TryGetPartyPrivacyMode(id), PartyPrivacyMode::Locked);

  Console("parties.set-participants " + id + " 40");
  // The 40 positions are random, so only a lower limit is checked; two members would have to be
  // over 10 apart to reach it.
  EXPECT_GT(CircleOf(id).GetCircleDiameter(), 12);
  Console("parties.assign-to-party " + id + " cy");
  EXPECT_THAT(*cache.TryGetParticipants(id), ElementsAre("cy"));
  Console("parties.breakout-party-change " + id);
  EXPECT_THAT(*cache.TryGetParticipants(id), ElementsAre("new-participant-id"));
  Console("parties.breakout-party-remove " + id);
  Console("parties.breakout-party-add q false 2");
  // Only "q" is left, so the removal worked as well. Its type 2 would be YouTube, but adding drops
  // that and the caption is the idle one.
  EXPECT_THAT(cache.GetAllParties(), ElementsAre("q"));
  EXPECT_EQ(Caption("q"), "Currently Hanging Out");
}

class GameIconTest : public BreakoutPartyTest {
 protected:
  // Differs from the width of the default icon, which is how the tests tell that the download is
  // being shown.
  static constexpr int kIconWidth = 24;

  GameIconTest() { server_.Serve("/icon.png", Image(kIconWidth, 16, Color32{255, 0, 255}).EncodePng()); }

  void Play(const char* party_id, const std::string& path) {
    Announce(Party(party_id, {"bo"}, Game("Go", server_.Url(path))));
  }
  std::shared_ptr<Texture> Icon(std::string_view id) { return Part(id, "Game Icon").Require<UiImage>().GetTexture(); }
  // Frames keep running during the wait, so that the client can send its requests and take in the
  // answers.
  bool Pump(const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, [this] { Engine.RunFrames(); });
  }
  /// Long enough for any retry that is still due.
  size_t RequestsInTheEnd() {
    // A test that counts requests ends with this wait, so that a late extra attempt would show up
    // in the number.
    Engine.RunFor(12);
    return server_.Requests().size();
  }

  LocalHttpServer server_;
};

TEST_F(GameIconTest, AFailedRequestIsRetriedAndTheIconOutlastsAGameWithoutOne) {
  // Nothing is served at this path yet, so the first attempt fails. The retry then finds a
  // redirect, which has to be followed to the icon.
  Play("p", "/late.png");
  ASSERT_TRUE(Pump([&] { return server_.Requests().size() == 1; }));
  server_.Serve("/late.png", {.Status = 302, .Location = server_.Url("/icon.png")});
  ASSERT_TRUE(Pump([&] { return Icon("p")->Width() == kIconWidth; }));

  // This game has no image address and leaves the icon alone, whereas a party without a game,
  // below, puts the default back.
  Announce(Party("p", {"bo"}, Game("Chess")));
  EXPECT_EQ(Icon("p")->Width(), kIconWidth);
  Announce(Party("p", {"bo"}));
  EXPECT_NE(Icon("p")->Width(), kIconWidth);
}

TEST_F(GameIconTest, PartiesShareThreeAttempts) {
  const FBActivity game = Game("Go", server_.Url("/missing.png"));
  // Sent in one message, so the second party starts before the first one's retries: one attempt is
  // taken from three, the counter returns to three, and 1 + 3 makes 4 requests, not 6.
  Tell({.Added = {Party("p", {"bo"}, game), Party("q", {"cy"}, game)}});
  // The second party refills the counter after the first has taken an attempt from it.
  ASSERT_TRUE(Pump([&] { return server_.Requests().size() == 4; }));
  EXPECT_EQ(RequestsInTheEnd(), 4);
}

TEST_F(GameIconTest, WhatIsNoImageIsNotAskedForAgain) {
  Console("logging.enable-verbose");
  // The request itself succeeds and only the content is no image, so asking again would bring the
  // same answer.
  server_.Serve("/page.html", {.Body = "<html>"});
  Play("p", "/page.html");
  const std::shared_ptr<Texture> before = Icon("p");
  ASSERT_TRUE(Pump([&] { return log_.Contains("Couldn't read the game icon"); }));
  EXPECT_EQ(RequestsInTheEnd(), 1);
  EXPECT_EQ(Icon("p"), before);
}

TEST_F(GameIconTest, AChangeOfActivityOrThePartysEndStopsTheDownload) {
  Play("p", "/late.png");
  ASSERT_TRUE(Pump([&] { return server_.Requests().size() == 1; }));
  // The failed download still had retries to come; the count stays at 1 because the new activity
  // cancels them.
  Announce(Party("p", {"bo"}, FBActivity(FBYouTubeActivityDetails{})));
  EXPECT_EQ(RequestsInTheEnd(), 1);

  // Going back to the game starts a new download, the second request, and this time the end of the
  // party has to stop the retries.
  Play("p", "/late.png");
  ASSERT_TRUE(Pump([&] { return server_.Requests().size() == 2; }));
  End("p");
  EXPECT_EQ(RequestsInTheEnd(), 2);
}

}  // namespace
}  // namespace tandemere::client
