/*
 * Plays a user who walks up to the room's props, taps them, and taps players and the ground, and
 * checks what the host is sent and what the screen shows. The props tests read a prop's state from
 * the scale of its two markers, from the highlight on its model and from running message counts.
 * Another loads a small scene of its own to follow one pulse frame by frame. The tests under Taps
 * use the plain fixture, as they need none of the prop helpers.
 */
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"
#include "client/Space/Interactables/Interactables.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "client/Space/SpaceCustomization/Tests/RoomFixture.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;

class Props : public RoomFixture {
 protected:
  SceneObject& Part(std::string_view prop, std::string_view name) {
    return Require(Object(prop).FindBelow(name), "part");
  }
  /// Which of its two markers a prop shows.
  std::string Sign(std::string_view prop) {
    // A marker counts as shown above half its size. The result is "Pointer" for a prop out of
    // reach, "Label" for one in reach, and empty when both markers are hidden.
    const auto shows = [&](const char* name) { return Part(prop, name).LocalScale().x > 0.5f ? name : ""; };
    return Format("{0}{1}", shows("Pointer"), shows("Label"));
  }
  // The point is 1.3 units from the body along its own negative z axis, so it follows the way the
  // prop is turned.
  void Approach(std::string_view prop) { GoTo(Part(prop, "Body").ToWorld({0, 0, -1.3f})); }
  /// High up, where the avatar in front of it doesn't hide it.
  void Tap(std::string_view prop) {
    const auto& box = Part(prop, "Touch").Require<BoxCollider>();
    // The box reaches from -0.5 to 0.5 of its size, so 0.45 lies just under its top edge: 0.9
    // above the centre of a box 2 high.
    TapAt(box.Object().ToWorld(box.Center + box.Size * Vec3(0, 0.45f, 0.3f)));
  }
  /// Steers by the keys, and answers whether the avatar got there.
  bool WalkTo(Vec3 goal) {
    // Each axis has a dead zone of 0.15, within which neither of its keys is down. A goal 1 to the
    // right and 0.1 ahead holds D alone. Arrival is anywhere within 0.4.
    const auto steer = [this](Vec3 way) {
      Input().InjectKey(Key::D, way.x > 0.15f);
      Input().InjectKey(Key::A, way.x < -0.15f);
      Input().InjectKey(Key::W, way.z > 0.15f);
      Input().InjectKey(Key::S, way.z < -0.15f);
      return glm::length(way) < 0.4f;
    };
    return client_.RunUntil([&] { return steer(goal - Player("me").Object().Position()); }, 4);
  }
  /// In the order of `kProps`.
  std::vector<size_t> Messages() const {
    return {Count<FBInteractableCreatePartyGameSelectedEvent>(), Count<FBInteractableShowGamesTabEvent>(),
            Count<FBInteractableShowExploreTabEvent>(), Count<FBRequestStartPartyRequest>(),
            Count<FBInteractableShowTuvletEditorScreenEvent>()};
  }

  // The index ties a prop to its message, so this list and the one in Messages must keep the same
  // order.
  static constexpr std::array kProps{"Arcade", "Games Console", "Door", "Photo Booth", "Dressing Corner"};
};

TEST_F(Props, EachShowsItsLabelWhenApproachedAndSendsItsMessageWhenTapped) {
  // These are running totals, which the second map continues: each count is 1 after the first map
  // and 2 after the second.
  std::vector<size_t> expected(kProps.size());
  for (const char* map : {"Home_Room", "Clubs_Large"}) {
    Enter(map);
    for (size_t i = 0; i < kProps.size(); ++i) {
      SCOPED_TRACE(Format("{0} in {1}", kProps[i], map));
      EXPECT_EQ(Sign(kProps[i]), "Pointer");
      Approach(kProps[i]);
      // Only the approached prop may change its marker, so the others are checked each time as
      // well.
      for (const char* other : kProps) EXPECT_EQ(Sign(other), other == kProps[i] ? "Label" : "Pointer") << other;
      Tap(kProps[i]);
      ++expected[i];
      EXPECT_EQ(Messages(), expected);
    }
  }
  EXPECT_EQ(client_.Host.Sent<FBInteractableCreatePartyGameSelectedEvent>().at(0).Payload.GameId,
            FBID("00000000-0000-4000-8000-00000000a001"));
  EXPECT_EQ(client_.Host.Sent<FBRequestStartPartyRequest>().at(0).Payload.ActivitySelection,
            ActivitySelection::PhotoboothSelection);
}

TEST_F(Props, TheFurnitureLeavesAWayToThoseAtTheBackOfTheRoom) {
  Enter();
  // These stops are walked to by key and not teleported to, so furniture in the way would make a
  // step fail.
  for (const Vec3 stop : {Vec3(1.4f, 0, 0.5f), Vec3(1.4f, 0, 2.2f), Vec3(2.4f, 0, 2.8f)}) ASSERT_TRUE(WalkTo(stop));
  EXPECT_TRUE(IsHighlighted(Part("Door", "Model")));
  for (const Vec3 stop : {Vec3(1.2f, 0, 2.85f), Vec3(-1.2f, 0, 2.85f), Vec3(-2.1f, 0, 2.5f)}) ASSERT_TRUE(WalkTo(stop));
  EXPECT_TRUE(IsHighlighted(Slot("wardrobe").ModelContainer()));
  // The wardrobe stands on this goal itself, and has to keep the avatar out.
  EXPECT_FALSE(WalkTo(Slot("wardrobe").Object().Position()));
}

TEST_F(Props, TheyAreOffWhileTheUserIsInAPartyOrEditing) {
  Enter();
  Approach("Arcade");
  auto& user = client_.Resolve<LocalUserDataManager>();
  const auto expect_off = [this] {
    Seconds(1);
    Tap("Arcade");
    EXPECT_EQ(Sign("Arcade") + Sign("Door"), "");
    EXPECT_FALSE(IsHighlighted(Part("Arcade", "Model")));
    // Nothing was tapped before the first call, so the totals have to stay zero through both.
    EXPECT_THAT(Messages(), testing::Each(0));
  };
  EXPECT_TRUE(IsHighlighted(Part("Arcade", "Model")));

  user.JoinParty("party");
  expect_off();
  // Editing starts before the party is left, so the props never have a moment to come on. The
  // first check covers the party alone, and the second covers editing alone.
  Edit();
  user.LeaveParty("party");
  expect_off();

  // The second time, they are on already.
  for (int i = 0; i < 2; ++i) {
    Ask(FBHideEditSpaceModeRequest{});
    Seconds(1);
    // The avatar still stands at the arcade, which therefore shows its label, while the door shows
    // its pointer.
    EXPECT_EQ(Sign("Arcade") + Sign("Door"), "LabelPointer");
  }
}

TEST_F(Props, WithoutItsFlagThePhotoBoothIsUnderConstruction) {
  Enter("Home_Room", "off");
  // Leaving edit mode switches the props on again, and the unfinished booth mustn't come on with
  // them.
  Edit();
  Ask(FBHideEditSpaceModeRequest{});
  Approach("Photo Booth");
  Tap("Photo Booth");
  EXPECT_TRUE(Object("Under Construction").IsActive());
  EXPECT_FALSE(Object("Finished").IsActive());
  EXPECT_EQ(Sign("Photo Booth"), "");
  EXPECT_THAT(Messages(), testing::Each(0));
}

TEST_F(Props, OneThatIsFurniturePulsesWhicheverModelItsSlotShows) {
  Enter();
  Approach("Dressing Corner");
  EXPECT_TRUE(IsHighlighted(Slot("wardrobe").ModelContainer()));
  // The first command changes the model and the second only its colour. Both leave the slot with
  // new renderers, which the pulse has to take up.
  for (const char* change : {"next Wardrobe off", "randomize_color Wardrobe"}) {
    client_.Console(Format("space_customization.{0}", change));
    Frames(2);
    EXPECT_TRUE(IsHighlighted(Slot("wardrobe").ModelContainer())) << change;
  }
}

TEST_F(Props, APulseRisesAndFallsAndTouchesOnlyItsOwnProperties) {
  scene_ = &client_.Engine.Load(R"({"name": "Model",
      "components": {"InteractableFX": {"enabled": false, "fxConfig": {
        "defaultMaterial": {"shader": "Lit", "properties": {"_Gloss": 0.25}},
        "FloatProps": [{"PropName": "_Gloss", "StartFloat": 2, "EndFloat": 4}]}}},
      "children": [
        {"name": "Gone", "components": {"MeshRenderer": {}}},
        {"name": "Red", "components": {"MeshRenderer": {"properties": {"_Replace_To_1": "#ff0000"}}}},
        {"name": "Blue", "components": {"MeshRenderer": {"properties": {"_Replace_To_1": "#0000ff"}}}}]})");
  auto& pulse = Find<InteractableFX>();
  pulse.Initialize(Object("Model"));
  pulse.Enable();
  // Destroyed after Initialize has seen it, so the pulse has to cope with a renderer that went
  // away.
  Object("Gone").Destroy();
  // Sampled every 30 frames, the value goes from 2 through 3 to 4 and back through 3 to 2, one
  // full pulse in 120 frames.
  for (const float expected : {3.f, 4.f, 3.f, 2.f}) {
    Frames(30);
    EXPECT_NEAR(Override(Object("Red"), "_Gloss").R, expected, 1e-3f);
  }
  pulse.Disable();
  // Back to the material's own 0.25, and not to the pulse's start value of 2. The two colours
  // below show that neither mesh took over the other's properties.
  EXPECT_EQ(Override(Object("Blue"), "_Gloss").R, 0.25f);
  EXPECT_EQ(Override(Object("Red"), "_Replace_To_1"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Override(Object("Blue"), "_Replace_To_1"), (Color{0, 0, 1, 1}));
}

using Taps = RoomFixture;

TEST_F(Taps, OneOnAPlayerShowsTheirProfileUntilATapOrDragElsewhere) {
  Enter();
  client_.AddPeer("bo");
  GoTo({-1.5f, 0, -3.9f});
  // Forgets what was sent on the way here, so that the counts below start from zero.
  client_.Host.Clear();
  const Vec3 bo = Player("bo").Object().Position() + kUp;
  const auto shown_and_hidden = [this] {
    return std::vector{Count<FBShowUserProfileRequest>(), Count<FBHideUserProfileRequest>()};
  };

  TapAt(bo);
  EXPECT_THAT(shown_and_hidden(), ElementsAre(1, 0));
  TapAt({0, 4.5f, 4.5f});
  EXPECT_THAT(shown_and_hidden(), ElementsAre(1, 1));
  TapAt(bo);
  // A press held for 0.3 seconds away from the player hides the profile too, which brings the
  // second count to 2.
  Press(0, {270, 900});
  Seconds(0.3);
  Lift(0, {270, 900});
  EXPECT_THAT(shown_and_hidden(), ElementsAre(2, 2));
  Edit();
  TapAt(bo);
  // In edit mode the tap neither shows nor hides a profile, so both counts stay at 2.
  EXPECT_THAT(shown_and_hidden(), ElementsAre(2, 2));
}

TEST_F(Taps, ADoubleTapMarksTheGroundButNobodyWalks) {
  Enter();
  const Vec3 spot{1.2f, 0, -1};
  const Vec3 start = Player("me").Object().Position();
  const auto& marker = Object("Tap Marker").Require<UiGroup>();
  TapAt(spot);
  EXPECT_EQ(marker.Alpha, 0);

  TapAt(spot, 2);
  // Accepts 0.8 to 1, since TapAt lets some time pass after the second tap.
  EXPECT_NEAR(marker.Alpha, 0.9f, 0.1f);
  EXPECT_LT(glm::distance(marker.Object().Position(), spot), 0.01f);
  Seconds(1.5);
  EXPECT_EQ(marker.Alpha, 0);
  // The marker is all that a double tap causes; the avatar must not have moved.
  EXPECT_LT(glm::distance(Player("me").Object().Position(), start), 0.01f);

  Edit();
  TapAt(spot, 2);
  EXPECT_EQ(marker.Alpha, 0);
}

TEST_F(Taps, WithoutAGameTheyDoNothing) {
  // The map is opened without joining, so there is no player and no match behind it.
  OpenMap("Home_Room");
  Seconds(2);
  TapAt({1.2f, 0, 0}, 2);
  EXPECT_EQ(Object("Tap Marker").Require<UiGroup>().Alpha, 0);
}

}  // namespace
}  // namespace tandemere::client
