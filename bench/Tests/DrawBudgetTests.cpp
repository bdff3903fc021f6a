/*
 * Checks that a frame stays within a fixed number of draw calls, in the maps and in the photo
 * studio, with different numbers of people. A test fills a scene, lets the engine run until the
 * avatars have appeared, confirms how many there are, and then renders one frame and counts its
 * calls. Confirming the head count matters because an empty scene would meet the budget without
 * proving anything. The counts are also recorded as test properties, so they can be followed while
 * they are still under the limit.
 */
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Space/BreakoutParty/Tests/PartyFixture.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/runner/EntityViewUpdater.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::client {
namespace {

using testing_support::TestClient;

/// On a phone's driver every draw call costs some microseconds of the processor, so a frame of 33 ms can't afford many.
constexpr size_t kMostDrawCalls = 200;

/// The calls of one frame of the screen, shadows included.
size_t DrawCalls(TestClient& client) {
  RenderSystem& render = client.Resolve<RenderSystem>();
  // Renders a frame on the spot, so the statistics read next belong to it and not to some earlier
  // frame.
  render.Screenshot();
  return render.Statistics().DrawCalls;
}

size_t Avatars(TestClient& client) { return client.Resolve<PlayerInstanceManager>().AllInstances().size(); }

/// The people in the simulation whose avatar has a view in the map that shows. In a player-controller map the avatar
/// is the entity that a person's controller drives.
size_t ShownPeople(TestClient& client) {
  // Works in two passes: first it collects the avatar entity of each slot that has player data,
  // then it counts the views in the map's active roots that show one of those entities. A person
  // without an avatar entity adds nothing, and an entity with two views would count twice.
  const sim::Frame& frame = client.Verified();
  std::vector<lockstep::EntityRef> avatars;
  avatars.reserve(lockstep::kMaxPlayers);
  for (int slot = 0; slot < lockstep::kMaxPlayers; ++slot) {
    const auto player = lockstep::PlayerRef::FromSlot(slot);
    if (!frame.GetPlayerData(player)) continue;
    // The entity linked directly to the player comes first; the controller is tried when there is
    // none.
    if (const auto entity = sim::FrameExtensions::TryGetEntityByPlayer(frame, player)) {
      avatars.push_back(*entity);
    } else if (const auto controller = sim::PlayerControllerExtensions::TryGetPlayerControllerByPlayer(frame, player)) {
      if (const auto driven = controller->Controller.TryGetControlledEntity(frame)) avatars.push_back(*driven);
    }
  }
  size_t shown = 0;
  for (const SceneObject* root : client.MapScene().Roots()) {
    if (!root->IsActive()) continue;
    for (const runner::EntityView* view : root->GetAllInChildren<runner::EntityView>()) {
      if (std::ranges::find(avatars, view->Entity()) != avatars.end()) ++shown;
    }
  }
  return shown;
}

/// The avatars that show in a scene.
size_t ShownAvatars(const Scene& scene) {
  size_t shown = 0;
  for (const SceneObject* root : scene.Roots()) {
    // Counts avatar instances whoever they belong to, unlike ShownPeople, which starts from the
    // players.
    if (root->IsActive()) shown += root->GetAllInChildren<TuvletInstance>().size();
  }
  return shown;
}

/// Joins the map and lets that many people in, the local user among them.
void Fill(TestClient& client, std::string_view map, int people) {
  client.Join(map);
  client.Introduce(TestClient::kAccount);
  // Starts at 1 because the local user is already one of them: 16 people means visitor-1 to
  // visitor-15. With 1 the loop adds nobody.
  for (int i = 1; i < people; ++i) {
    const std::string account_id = Format("visitor-{0}", i);
    client.Introduce(account_id);
    client.AddPeer(account_id);
  }
  // Avatars need some running time to appear, so a count taken before this could come out too low.
  client.Engine.RunFor(2);
}

TEST(DrawBudget, ThePlazaWithNobodyElse) {
  TestClient client({.Display = DisplayMode::Offscreen});
  Fill(client, "Clubs_Large", 1);
  // An assertion, because the budget means nothing if the avatar isn't there.
  ASSERT_EQ(ShownPeople(client), 1u);
  const size_t calls = DrawCalls(client);
  testing::Test::RecordProperty("Clubs_Large", static_cast<int>(calls));
  EXPECT_LE(calls, kMostDrawCalls);
}

TEST(DrawBudget, ThePlazaWithSixtyFourWanderers) {
  TestClient client({.Display = DisplayMode::Offscreen});
  RenderSystem& render = client.Resolve<RenderSystem>();
  // DrawCalls renders through its own screenshot, so the figure doesn't depend on the regular
  // frames that this interval spaces out.
  render.RenderInterval = std::numeric_limits<int>::max();
  client.Join("Clubs_Large");
  // Spawns 63 wanderers, which make 64 avatars with the local user's. They are spawned without
  // adding peers, so the check below asks the instance manager and not ShownPeople.
  for (int i = 1; i < 64; ++i) client.Console("spawn.tuvlet BuddyWanderType");
  client.Engine.RunFor(6);
  ASSERT_EQ(Avatars(client), 64u);
  const size_t calls = DrawCalls(client);
  testing::Test::RecordProperty("Clubs_Large with 64", static_cast<int>(calls));
  EXPECT_LE(calls, kMostDrawCalls);
}

TEST(DrawBudget, EveryOtherMapWithSixteenPeople) {
  for (const char* map : {"Forest_Large", "Fishing_Large", "Hexagon_Small", "TD2Template", "ZombieTag", "Home_Room"}) {
    SCOPED_TRACE(map);
    // A new client for each map, so that nothing from the map before is left in the count.
    TestClient client({.Display = DisplayMode::Offscreen});
    client.Resolve<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
    Fill(client, map, 16);
    // An expectation and not an assertion: a failure here still lets the remaining maps be
    // measured.
    EXPECT_EQ(ShownPeople(client), 16u);
    const size_t calls = DrawCalls(client);
    testing::Test::RecordProperty(map, static_cast<int>(calls));
    EXPECT_LE(calls, kMostDrawCalls);
  }
}

/// The local user's party of three in the photo booth.
class DrawBudgetInTheStudio : public PartyFixture {
 protected:
  DrawBudgetInTheStudio() : PartyFixture({.Display = DisplayMode::Offscreen}) {
    Engine->Get<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
  }
};

TEST_F(DrawBudgetInTheStudio, WithThree) {
  std::vector<FBID> members = {kAccount};
  for (const std::string account_id : {"friend-1", "friend-2"}) {
    Introduce(account_id);
    AddPeer(account_id);
    members.emplace_back(account_id);
  }
  // Read before the members are moved into the party, since the vector's size can't be relied on
  // after that.
  const size_t people = members.size();
  Announce(Party("p", std::move(members), FBActivity(FBPhotoboothActivityDetails{})));
  Engine.RunFor(1.5);
  const Scene* studio = Engine->GetScenes().Find("PhotoStudio");
  ASSERT_TRUE(studio);
  // ShownPeople looks at the map's scene and ShownAvatars at the studio's, so the three must be
  // present in both.
  EXPECT_EQ(ShownPeople(*this), people);
  EXPECT_EQ(ShownAvatars(*studio), people);
  const size_t calls = DrawCalls(*this);
  RecordProperty("PhotoStudio", static_cast<int>(calls));
  EXPECT_LE(calls, kMostDrawCalls);
}

}  // namespace
}  // namespace tandemere::client
