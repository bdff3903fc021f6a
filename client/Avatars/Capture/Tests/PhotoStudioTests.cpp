/*
 * Drives the photo studio from outside, as the host and a finger would, and checks the scene, the
 * stored preferences and the requests that reached the host. Open announces a photobooth party and
 * Close ends it, while Play runs the frames and answers the host's requests along the way. What it
 * answers depends on fields of the fixture, so a test sets those before it plays. Two further
 * fixtures build on the first: one looks at the preferences while the client quits, the other
 * draws offscreen and compares pictures.
 */
#include <set>

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/Capture/PhotoStudioController.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/BreakoutParty/Tests/PartyFixture.h"
#include "platform/core/Files.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/RenderSystem.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Studio = PhotoStudioController;
using Bytes = std::vector<uint8_t>;

constexpr int kSlots = 10;

/// The local user's party goes to the photo booth. The test is a host with a gallery, and a user with one finger.
class PhotoStudioTest : public PartyFixture {
 protected:
  explicit PhotoStudioTest(EngineSettings settings = {}) : PartyFixture(std::move(settings)) {}

  // The id is "p" on each call, so a second call updates the same party. Close and the checks of
  // PartyId rely on that id.
  void SetMembers(std::vector<FBID> members, PartyPrivacyMode mode = PartyPrivacyMode::Unlocked) {
    FBBreakoutParty party = Party("p", std::move(members), FBActivity(FBPhotoboothActivityDetails{}));
    party.PrivacyMode = mode;
    Announce(party);
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Open(std::vector<FBID> members = {kAccount}) {
    SetMembers(std::move(members));
    Play(1.2);
    ASSERT_TRUE(StudioScene());
  }
  void Close() {
    End("p");
    Play(1.2);
    ASSERT_FALSE(StudioScene());
  }
  /// The local user and that many peers, who have joined when this returns.
  std::vector<FBID> Gather(int peers) {
    // The local user comes first, so "friend-i" is at members[i + 1] and at peers_[i]: after
    // Gather(3), index 2 is "friend-1", who is peers_[1].
    std::vector<FBID> members = {kAccount};
    for (int i = 0; i < peers; ++i) {
      const std::string account_id = Format("friend-{0}", i);
      Introduce(account_id);
      peers_.push_back(&AddPeer(account_id));
      members.emplace_back(account_id);
    }
    return members;
  }

  /// Runs frames while answering as the fields below say.
  void Play(double seconds) {
    // Worked out once per call, so a change of is_granted_ counts from the next Play.
    const auto state = is_granted_ ? HostPermissionState::Granted : HostPermissionState::Unknown;
    // Sixty frames make a second, and a part of a frame counts as a whole one: 0.4 gives 24
    // frames, 0.02 gives 2, and 0 gives none, so that nothing is answered.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Engine.RunFrames();
      Answer<FBRequestPermissionStateRequest>({.PermissionState = state});
      Answer<FBRequestPermissionRequest>({user_agrees_ ? ResultCode::OK : ResultCode::Error});
      Answer<FBRequestSaveImageRequest>({});
      Answer<FBRequestShareImageRequest>({});
      // A request passed over here isn't marked as answered, so a later Play answers it once there
      // is a picture.
      if (gallery_) Answer<FBRequestGetLatestImageRequest>({.Image = {ImageType::Png, *gallery_}});
    }
  }
  template <class Request>
  void Answer(const typename Request::Response& response) {
    // Sent still lists the requests of earlier frames, and the set of ids keeps them from being
    // answered twice. One set serves all types of request, so ids must differ between types too.
    for (const auto& request : Host.Sent<Request>()) {
      if (answered_.insert(request.Id).second) Host.Deliver(response, request.Id);
    }
  }
  template <class Request>
  std::vector<Bytes> SentImages() {
    std::vector<Bytes> images;
    for (const auto& request : Host.Sent<Request>()) images.push_back(request.Payload.Image.Data.value());
    return images;
  }
  std::vector<Bytes> Saved() { return SentImages<FBRequestSaveImageRequest>(); }
  std::vector<Bytes> Shared() { return SentImages<FBRequestShareImageRequest>(); }

  Scene* StudioScene() { return Engine->GetScenes().Find("PhotoStudio"); }
  SceneObject& Find(std::string_view name) { return Require(Require(StudioScene(), "studio").Find(name), "object"); }
  SceneObject& Choice(std::string_view page, size_t index) { return Find(page).Find("Grid")->Child(index); }
  /// The index of the one button of a page that is on.
  int Chosen(std::string_view page) {
    // With no toggle on, the search ends past the last one and the result is the number of
    // toggles, after the expectation has failed.
    const auto toggles = Find(page).GetAllInChildren<UiToggle>();
    EXPECT_EQ(std::ranges::count_if(toggles, &UiToggle::IsOn), 1);
    return static_cast<int>(std::ranges::find_if(toggles, &UiToggle::IsOn) - toggles.begin());
  }
  // Null for a slot that nobody stands in.
  TuvletInstance* InSlot(int slot) { return Find(Format("Slot {0}", slot)).GetInChildren<TuvletInstance>(); }
  /// The slots that are taken; each must have its shadow, and no other.
  std::vector<int> TakenSlots() {
    std::vector<int> taken;
    for (int slot = 0; slot < kSlots; ++slot) {
      const auto& shadow = Find(Format("Slot {0}", slot)).Find("Shadow")->Require<Renderer>();
      EXPECT_EQ(shadow.IsEnabled(), InSlot(slot) != nullptr) << slot;
      if (InSlot(slot)) taken.push_back(slot);
    }
    return taken;
  }
  // The avatar in the space, as opposed to its mirror on the stage, which InSlot finds.
  TuvletInstance& AvatarOf(std::string_view account_id) {
    return *Player(account_id).Object().Require<PlayerTuvletInstance>().TuvletInstance();
  }
  // An empty string means that the avatar has no such part, which is the plain face.
  static std::string Expression(const TuvletInstance& avatar) {
    const TDModel* part = avatar.FindPart("Expression");
    return part ? part->ModelID : "";
  }
  std::string Action() { return Resolve<LocalUserActionController>().CurrentActionState()->Path; }
  float Zoom() { return Find("Zoom").Require<UiSlider>().Value(); }
  bool IsShareViewShown() { return Find("Share View").Require<Canvas>().IsEnabled(); }
  bool IsUsable(std::string_view button) { return Find(button).Require<UiButton>().IsInteractable(); }
  Preferences& Stored() { return Engine->Get<Preferences>(); }

  /// At a point of an object's rectangle, from (0, 0) at its bottom left to (1, 1).
  void Finger(TouchAction action, const SceneObject& object, Vec2 part = Vec2(0.5f)) {
    // A part may lie outside the rectangle: x 1.1 is a tenth of the width past the right end.
    // World x and y are passed on as the touch position, so the object's canvas must use the same
    // units.
    const Rect area = object.Require<UiRect>().LocalRect();
    Engine->Get<InputState>().InjectTouch(0, action, Vec2(object.ToWorld(Vec3(area.Min() + area.Size() * part, 0))));
    Engine.RunFrames();
  }
  // Down and up each get a frame of their own before the wait, so even a wait of 0 runs frames,
  // though without answers from the host.
  void Tap(const SceneObject& object, double then_seconds = 0.4) {
    Finger(TouchAction::Down, object);
    Finger(TouchAction::Up, object);
    Play(then_seconds);
  }
  void Tap(std::string_view name, double then_seconds = 0.4) { Tap(Find(name), then_seconds); }

  bool is_granted_ = true;
  bool user_agrees_ = true;
  /// The latest photo. While it is absent, the host doesn't answer.
  std::optional<Bytes> gallery_ = Bytes();
  // Filled by Gather alone; a peer that a test adds directly isn't listed.
  std::vector<testing_support::TestDevice*> peers_;

 private:
  std::set<std::string> answered_;
};

TEST_F(PhotoStudioTest, TheStageFollowsThePartyAndGivesItsAvatarsBack) {
  const std::vector<FBID> all = Gather(3);
  AddPeer("undressed");
  // The local user takes slot 0 although listed second, and the others follow in the party's
  // order: "friend-0" in 1, "absent" in 2, "undressed" in 3 and "friend-1" in 4. The slots of
  // "absent" and "undressed" stay empty, as the first isn't in the space and the second hasn't
  // been introduced.
  Open({all[1], kAccount, "absent", "undressed", all[2]});
  EXPECT_THAT(Host.Sent<FBRequestShowPhotoboothRequest>(), SizeIs(1));
  EXPECT_THAT(TakenSlots(), ElementsAre(0, 1, 4));
  EXPECT_EQ(InSlot(0)->GetUserCustomisations().Models, AvatarOf(kAccount).GetUserCustomisations().Models);
  EXPECT_EQ(InSlot(4)->GetUserCustomisations().Models, AvatarOf("friend-1").GetUserCustomisations().Models);
  EXPECT_EQ(Find("Far").LocalPosition().x, 0);
  // The automatic zoom goes by the members of the party, not by the avatars on the stage. It falls
  // by 0.09 a member: 0.41 for four, 0.32 for five and, in a later test, 0.23 for six.
  EXPECT_NEAR(Zoom(), 0.32, 1e-4);
  Introduce("undressed");
  Play(0.1);
  EXPECT_THAT(TakenSlots(), ElementsAre(0, 1, 3, 4));

  SetMembers(all);
  // News of a party that the local user isn't in must leave the stage as it is.
  Announce(Party("other", {"absent"}));
  Play(0.6);
  EXPECT_THAT(TakenSlots(), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(Find("Near").LocalPosition().x, -0.25f);
  EXPECT_NEAR(Zoom(), 0.41, 1e-4);

  // One leaves the party, and another the space without the host saying so.
  SetMembers({all[0], all[2], all[3]});
  // Leaving the party closes the gap, so "friend-1" moves up to slot 1 and "friend-2" to slot 2.
  // Leaving only the space keeps the place in the party, so slot 1 then stands empty between 0 and
  // 2.
  EXPECT_THAT(TakenSlots(), ElementsAre(0, 1, 2));
  peers_[1]->Game().SendCommand(sim::LeaveCmd());
  ASSERT_TRUE(RunUntil([&] { return !Resolve<PlayerInstanceManager>().Find("friend-1"); }));
  EXPECT_THAT(TakenSlots(), ElementsAre(0, 2));

  // Held as a handle because it is tested after the studio's scene has gone.
  const Handle<TuvletInstance> mirror = InSlot(0);
  Close();
  ASSERT_TRUE(mirror) << "It should be back in its pool.";
  EXPECT_FALSE(mirror->Object().IsActive());
  EXPECT_THAT(Host.Sent<FBRequestDismissPhotoboothRequest>(), SizeIs(1));
}

TEST_F(PhotoStudioTest, EveryEmoteKeepsThePoseAndLeavingEndsBoth) {
  Open();
  Tap("Pose Tab");
  // Starts with the action of the pose chosen at first, so that each of the other eleven has to
  // differ from it and from one another.
  std::set<std::string> poses = {Action()};
  // Counts down so that pose 1, PoseHello, is the last one chosen. The loop over the emotes
  // expects that action to stay.
  for (size_t i = 11; i > 0; --i) {
    Tap(Choice("Poses", i));
    EXPECT_TRUE(poses.insert(Action()).second) << i;
  }

  Tap("Emote Tab");
  // The empty string is the plain face of emote 0, so an emote that changes nothing fails the
  // insertion.
  std::set<std::string> faces = {""};
  for (size_t i = 1; i < 12; ++i) {
    Tap(Choice("Emotes", i));
    EXPECT_TRUE(faces.insert(Expression(*InSlot(0))).second) << i;
    EXPECT_EQ(Action(), "Studio/Actions#PoseHello") << i;
  }
  // A raised hand shows that the pose reaches the bones of the mirror, and not only the name of
  // the action.
  EXPECT_GT(InSlot(0)->Animator()->Bone(HumanoidBone::RightHand)->Position().y, 0.8f);
  // The avatar in the space wears the last emote as well, which is why closing has to take it off
  // there.
  EXPECT_EQ(Expression(AvatarOf(kAccount)), "expression_dizzy");

  Close();
  EXPECT_EQ(Action(), "Characters/Actions#Default");
  EXPECT_EQ(Expression(AvatarOf(kAccount)), "");
  EXPECT_TRUE(AvatarOf(kAccount).FindPart("Eyes"));
}

TEST_F(PhotoStudioTest, ShufflingChangesAllThreeChoices) {
  Open();
  // One round could pass by luck. With twelve emotes, a uniform pick that allowed repeats would
  // get through thirty rounds on that page about 7% of the time, (11/12)^30.
  for (int round = 0; round < 30; ++round) {
    const std::array before = {Chosen("Emotes"), Chosen("Poses"), Chosen("Backgrounds")};
    Tap("Shuffle", 0.05);
    EXPECT_NE(Chosen("Emotes"), before[0]);
    EXPECT_NE(Chosen("Poses"), before[1]);
    EXPECT_NE(Chosen("Backgrounds"), before[2]);
  }
}

TEST_F(PhotoStudioTest, AFingerOnTheSliderZoomsAndHoldsOffTheAutomaticZoom) {
  Open();
  const auto& camera = Find("Main Camera").Require<Camera>();
  SetMembers({kAccount, "a", "b", "c", "d", "e"});
  // Six members would pull the zoom to 0.23, but the finger holds the slider at three quarters of
  // its width.
  Finger(TouchAction::Down, Find("Zoom"), {0.75f, 0.5f});
  Play(0.6);
  EXPECT_NEAR(Zoom(), 0.75, 0.01);

  // Past its right end the slider stops at 1, which puts the camera at Near with the field of view
  // of Near. Announcing the party again gives the automatic zoom a reason to move while the finger
  // is still down.
  Finger(TouchAction::Move, Find("Zoom"), {1.1f, 0.5f});
  SetMembers({kAccount, "a", "b", "c", "d", "e"});
  Play(0.6);
  EXPECT_LT(glm::distance(camera.Object().Position(), Find("Near").Position()), 1e-4f);
  EXPECT_EQ(camera.FieldOfView, Find("Near").Require<Camera>().FieldOfView);
  EXPECT_EQ(Stored().GetFloat("PhotoStudio_ZoomLevel"), 1);

  Finger(TouchAction::Up, Find("Zoom"), {1.1f, 0.5f});
  // With the finger lifted, the next announcement sets the zoom for six members again.
  SetMembers({kAccount, "a", "b", "c", "d", "e"});
  Play(0.6);
  EXPECT_NEAR(Zoom(), 0.23, 1e-4);
}

TEST_F(PhotoStudioTest, ChoicesComeBackUntilTheUserIsDone) {
  // The keys are spelled as they are stored, "Catagory" included; with another spelling the zeros
  // below would prove nothing. All three values are out of range, 12 being one past the last
  // emote, and each must fall back to 0.
  Stored().SetInt("PhotoStudio_LastCatagory", 7);
  Stored().SetInt("PhotoStudio_LastEmoteIndex", 12);
  Stored().SetInt("PhotoStudio_LastPoseIndex", -1);
  Open();
  EXPECT_EQ(Chosen("Tabs"), 0);
  EXPECT_EQ(Chosen("Emotes"), 0);
  EXPECT_EQ(Chosen("Poses"), 0);

  Tap(Choice("Emotes", 2));
  Tap("Background Tab");
  Tap(Choice("Backgrounds", 7));
  Tap("Capture", 1);
  // A pause and a return in the middle of a visit must not lose the choices.
  Engine->SetPaused(true);
  Engine->SetPaused(false);
  Close();
  Open();
  EXPECT_EQ(Chosen("Tabs"), 2);
  EXPECT_EQ(Chosen("Backgrounds"), 7);
  EXPECT_EQ(Expression(*InSlot(0)), "expression_love");
  EXPECT_TRUE(IsShareViewShown());

  // This taps a button of the studio, whereas the helper Close() ends the party.
  Tap("Close");
  Tap("Done");
  // Done only asks the host to leave or end the party. The host's answer is played by Close(), and
  // the stored keys are checked after that.
  EXPECT_EQ(Host.Sent<FBRequestLeaveOrEndPartyRequest>().at(0).Payload.PartyId, FBID("p"));
  Close();
  for (const char* key : {Studio::PHOTOSTUDIO_LAST_CATEGORY, Studio::PHOTOSTUDIO_LAST_EMOTE_INDEX,
                          Studio::PHOTOSTUDIO_LAST_BACKGROUND_INDEX, Studio::PHOTOSTUDIO_LAST_POSE_INDEX,
                          Studio::PHOTOSTUDIO_ZOOM_LEVEL, Studio::PHOTOSTUDIO_SHOWING_SHARE_VIEW}) {
    EXPECT_FALSE(Stored().Has(key)) << key;
  }
}

TEST_F(PhotoStudioTest, TheControlsKeepClearOfANotchAndASystemBar) {
  // The checks below show the order: 40 is kept free at the bottom and 70 at the top of a screen
  // 960 high. Corner 0 of a rectangle is its bottom left and corner 2 its top right.
  Engine->Get<Screen>().UnsafeMargins = {0, 40, 0, 70};
  Open();
  const auto corners = [&](std::string_view name) { return Find(name).Require<UiRect>().WorldCorners(); };
  EXPECT_LE(corners("Done")[2].y, 960 - 70);
  EXPECT_GE(corners("Capture")[0].y, 40);
}

TEST_F(PhotoStudioTest, TheLockChangesOnlyWhenTheHostSaysSo) {
  Open();
  const auto& icon = Find("Party").Find("Icon")->Require<UiImage>();
  const auto open_lock = icon.GetSprite();
  // A tap sends a request and leaves the icon alone until the party is announced with its new
  // mode.
  Tap("Party");
  EXPECT_EQ(icon.GetSprite(), open_lock);
  SetMembers({kAccount}, PartyPrivacyMode::Locked);
  // This other party is unlocked, and must not open the lock of the user's own.
  Announce(Party("other", {"absent"}));
  EXPECT_NE(icon.GetSprite(), open_lock);
  // The request asks for the opposite of the last mode announced, so the first tap asked for
  // Locked and this one asks for Unlocked.
  Tap("Party");

  const auto requests = Host.Sent<FBRequestPartyUpdateRequest>();
  ASSERT_THAT(requests, SizeIs(2));
  EXPECT_EQ(requests[0].Payload.PartyId, FBID("p"));
  EXPECT_EQ(requests[0].Payload.PrivacyMode, PartyPrivacyMode::Locked);
  EXPECT_EQ(requests[1].Payload.PrivacyMode, PartyPrivacyMode::Unlocked);
}

TEST_F(PhotoStudioTest, ARefusedPermissionMeansNoPhoto) {
  // The permission's state comes back as Unknown and the request for it as an error. The host
  // would still answer a question about the latest image, so the empty list shows that the studio
  // didn't ask.
  is_granted_ = user_agrees_ = false;
  Open();
  EXPECT_THAT(Host.Sent<FBRequestGetLatestImageRequest>(), IsEmpty());
  Tap("Capture", 1);
  EXPECT_EQ(Host.Sent<FBRequestPermissionRequest>().at(0).Payload.Permission, Permission::WriteStorage);
  EXPECT_FALSE(IsShareViewShown());
  EXPECT_THAT(Saved(), IsEmpty());
  EXPECT_TRUE(IsUsable("Capture"));
  EXPECT_FALSE(IsUsable("Gallery"));
}

TEST_F(PhotoStudioTest, APhotoIsSavedEvenIfItsFadeIsCutShort) {
  Open();
  for (const char* interruption : {"Gallery", "Capture"}) {
    // Drops the requests of the round before, so that the counts start from zero.
    Host.Clear();
    Tap("Capture", 0.4);
    Tap("Close", 0);
    ASSERT_THAT(Saved(), IsEmpty());
    Tap(interruption, 1.5);
    // Going to the gallery saves the one photo that was waiting; a second capture saves that one
    // and its own.
    EXPECT_THAT(Saved(), SizeIs(interruption == std::string("Capture") ? 2 : 1));
    Tap("Close");
  }

  Host.Clear();
  // The studio closes 0.1 seconds into the capture, and the photo must still reach the host.
  Tap("Capture", 0.1);
  Close();
  EXPECT_THAT(Saved(), SizeIs(1));
}

TEST_F(PhotoStudioTest, TheGalleryOffersItsLatestPhotoIfThatIsOne) {
  const Bytes picture = Image(64, 64, Color32{255, 0, 0, 255}).EncodePng();
  // No bytes, bytes that aren't a picture, a PNG cut short and a whole one. Forty bytes cover the
  // PNG signature and header, 8 + 25, so the third looks right at its start and fails only later.
  for (const Bytes& bytes : {Bytes(), Bytes{1, 2, 3}, Bytes(picture.begin(), picture.begin() + 40), picture}) {
    gallery_ = bytes;
    Open();
    EXPECT_FALSE(Find("Gallery").Find("Spinner")->IsActive());
    Tap("Gallery");
    ASSERT_EQ(IsShareViewShown(), bytes == picture);
    // The studio stays open after the last picture, for the sharing below.
    if (bytes != picture) Close();
  }
  Tap("Share", 1);
  // The bytes go out just as the host gave them, and a photo that came from the gallery isn't
  // saved there again.
  EXPECT_THAT(Shared(), ElementsAre(picture));
  EXPECT_THAT(Saved(), IsEmpty());
}

TEST_F(PhotoStudioTest, ASlowGalleryDoesNotReplaceANewPhoto) {
  gallery_.reset();
  Open();
  EXPECT_TRUE(Find("Gallery").Find("Spinner")->IsActive());
  Tap("Capture", 0.2);
  // The host's answer arrives while the new photo is under way. A saved width of 64 would mean
  // that it had taken the photo's place; a captured photo is 1024 wide.
  gallery_ = Image(64, 64).EncodePng();
  Play(1);
  EXPECT_EQ(Image::Decode(Saved().at(0)).Width(), 1024);
}

TEST_F(PhotoStudioTest, LeavingTheSpaceClosesTheStudioAndStillSavesItsPhoto) {
  Open(Gather(1));
  Tap("Capture", 0.2);
  // Nobody ends the party here, so the move to another space must itself close the studio, and the
  // save must outlast the scene.
  Join("Forest_Large");
  Introduce(kAccount);
  Play(1);
  EXPECT_FALSE(StudioScene());
  EXPECT_THAT(Host.Sent<FBRequestDismissPhotoboothRequest>(), SizeIs(1));
  EXPECT_THAT(Saved(), SizeIs(1));
}

/// A first base class, so that it outlives the client.
struct QuitWatch {
  // An optional without a value isn't equal to false, so this also fails if the quitting was never
  // announced.
  ~QuitWatch() { EXPECT_EQ(EmoteIsStored, false); }

  std::optional<bool> EmoteIsStored;
  Subscription Quitting;
};

// Bases are destroyed in reverse order, so the client shuts down with PhotoStudioTest before
// QuitWatch checks what was noted.
class PhotoStudioQuitTest : protected QuitWatch, public PhotoStudioTest {};

TEST_F(PhotoStudioQuitTest, QuittingInTheMiddleOfAPhotoForgetsTheChoices) {
  Open();
  Tap("Capture", 0.1);
  // Without a stored key to begin with, its absence at the end would prove nothing.
  ASSERT_TRUE(Stored().Has(Studio::PHOTOSTUDIO_LAST_EMOTE_INDEX));
  Quitting = Engine->Quitting.Subscribe(
      [this, &stored = Stored()] { EmoteIsStored = stored.Has(Studio::PHOTOSTUDIO_LAST_EMOTE_INDEX); });
}

/// Draws only when a picture is taken, and leaves each in the build's screenshots folder.
class PhotoStudioPictureTest : public PhotoStudioTest {
 protected:
  PhotoStudioPictureTest() : PhotoStudioTest({.Display = DisplayMode::Offscreen}) {
    Engine->Get<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
  }

  Image Screenshot(const std::string& name) {
    Image screen = Engine->Get<RenderSystem>().Screenshot();
    screen.SavePng(testing_support::ScreenshotPath(name));
    return screen;
  }
  // The sum of the differences in red, green and blue, from 0 to 765, without alpha: (255, 0, 0)
  // and (250, 10, 5) are 20 apart.
  static int Distance(Color32 a, Color32 b) { return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B); }
  /// The pixel at a point of an area, from (0, 0) at its bottom left to (1, 1).
  static Color32 At(const Image& image, const Rect& area, Vec2 part) {
    // Fractions are cut off, so 0.755 of 1024 is pixel 773. A part of 1 would fall on pixel 1024,
    // one past the last.
    const glm::ivec2 pixel = area.Min() + area.Size() * part;
    return image.GetPixel(pixel.x, pixel.y);
  }
};

TEST_F(PhotoStudioPictureTest, APhotoShowsWhatTheFrameDoesWithTheLogoAndIsSavedAndShared) {
  // The capture then has to ask for permission, which the host grants because user_agrees_ is
  // still true.
  is_granted_ = false;
  Open(Gather(2));
  // Acts in the peer's own game, so the client learns of it through the simulation, as it would
  // from another player.
  const auto strike = [&](testing_support::TestDevice& peer, const std::string& state) {
    sim::ActionStateCmd command;
    command.AssetRefActionState.Id = lockstep::AssetGuid::FromPath("Studio/Actions#" + state);
    peer.Game().SendCommand(command);
  };
  strike(*peers_[0], "FaceLove");
  strike(*peers_[0], "PoseHello");
  strike(*peers_[1], "FaceCool");
  strike(*peers_[1], "PoseHero");
  Tap("Pose Tab");
  Tap(Choice("Poses", 5));
  Tap("Emote Tab");
  Tap(Choice("Emotes", 1));
  // Slot 2 belongs to "friend-1", whose pose came after the face and must not have removed it.
  EXPECT_EQ(Expression(*InSlot(2)), "expression_cool");
  const Image pink = Screenshot("studio-emotes.png");
  Tap("Background Tab");
  Tap(Choice("Backgrounds", 7));
  const Image blue = Screenshot("studio-backdrops.png");

  const auto corners = Find("Frame").Require<UiRect>().WorldCorners();
  const Canvas& canvas = Canvas::RootOf(Find("Frame"));
  // The screenshot is in screen pixels, so the corners of the frame are converted before they
  // serve as an area of it.
  const Rect frame = Rect::FromCorners(canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[2]));
  const Vec2 wall(0.5f, 0.75f);
  EXPECT_GT(At(pink, frame, wall).R, At(pink, frame, wall).B + 20);
  EXPECT_GT(At(blue, frame, wall).B, At(blue, frame, wall).R + 20);

  // The clock stands still from here to the capture, and so do the avatars.
  Engine->Time().TimeScale = 0;
  Tap("Capture", 0.2);
  Engine->Time().TimeScale = 1;
  EXPECT_THAT(Host.Sent<FBRequestPermissionRequest>(), SizeIs(1));
  is_granted_ = true;
  Play(0.5);
  // About 0.7 seconds after the tap the save is still waiting; by 1.3 seconds it must have gone
  // out.
  EXPECT_THAT(Saved(), IsEmpty());
  Play(0.6);
  Screenshot("studio-share.png");
  ASSERT_THAT(Saved(), SizeIs(1));
  const Bytes jpeg = Saved()[0];
  WriteFile(testing_support::ScreenshotPath("studio-photo.jpg"), jpeg);
  EXPECT_EQ(Host.Sent<FBRequestSaveImageRequest>()[0].Payload.Image.Type, ImageType::Jpeg);
  EXPECT_THAT(std::span(jpeg).first(2), ElementsAre(0xff, 0xd8));

  const Image photo = Image::Decode(jpeg);
  ASSERT_EQ(photo.Width(), 1024);
  ASSERT_EQ(photo.Height(), 1024);
  const Rect whole{0, 0, 1024, 1024};
  // Compares 29 by 29 points, 841 in all, and leaves out the outermost edge. Up to 59 of them,
  // about 7%, may be more than 60 apart.
  int unlike = 0;
  for (int row = 1; row < 30; ++row) {
    for (int column = 1; column < 30; ++column) {
      const Vec2 part = Vec2(column, row) / 30.0f;
      unlike += Distance(At(photo, whole, part), At(blue, frame, part)) > 60;
    }
  }
  EXPECT_LT(unlike, 60) << "Only edges and the logo may differ.";
  // The logo is red at this point of the photo, while the live frame isn't, so it is drawn only
  // into the picture.
  const Vec2 badge(0.755f, 0.075f);
  EXPECT_GT(At(photo, whole, badge).R, At(photo, whole, badge).G + 80);
  EXPECT_LT(At(blue, frame, badge).R, At(blue, frame, badge).G + 20);

  Tap("Share", 0.2);
  // A second tap soon after the first must not share the photo twice.
  Tap("Share", 0.5);
  EXPECT_THAT(Shared(), ElementsAre(jpeg));
  EXPECT_TRUE(IsUsable("Share"));
}

TEST_F(PhotoStudioPictureTest, ACrowdFillsTheStageAndTheRestWaitOutOfSight) {
  // Ten peers and the local user are one more than the slots can hold.
  Open(Gather(kSlots));
  Tap("Pose Tab");
  Tap(Choice("Poses", 2));
  Screenshot("studio-crowd.png");
  EXPECT_THAT(TakenSlots(), SizeIs(kSlots));
  // At 0.09 less for each member beyond six, eleven would come to -0.22, so the zoom stops at 0.
  EXPECT_EQ(Zoom(), 0);
  const auto waiting = Find("Controller").GetAllInChildren<TuvletInstance>();
  ASSERT_THAT(waiting, SizeIs(1));
  EXPECT_LT(Find("Main Camera").Require<Camera>().WorldToViewport(waiting[0]->Object().Position()).y, -1);
}

}  // namespace
}  // namespace tandemere::client
