#include "client/Space/BreakoutParty/Tests/PartyFixture.h"
#include "client/Space/PlayerInstances/PlayerInstanceManager.h"
#include "platform/engine/render/RenderSystem.h"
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
  render.Screenshot();
  return render.Statistics().DrawCalls;
}

size_t Avatars(TestClient& client) { return client.Resolve<PlayerInstanceManager>().AllInstances().size(); }

/// Joins the map and lets that many people in, the local user among them.
void Fill(TestClient& client, std::string_view map, int people) {
  client.Join(map);
  client.Introduce(TestClient::kAccount);
  for (int i = 1; i < people; ++i) {
    const std::string account_id = Format("visitor-{0}", i);
    client.Introduce(account_id);
    client.AddPeer(account_id);
  }
  client.Engine.RunFor(2);
}

TEST(DrawBudget, ThePlazaWithNobodyElse) {
  TestClient client({.Display = DisplayMode::Offscreen});
  Fill(client, "Clubs_Large", 1);
  const size_t calls = DrawCalls(client);
  testing::Test::RecordProperty("Clubs_Large", static_cast<int>(calls));
  EXPECT_LE(calls, kMostDrawCalls);
}

TEST(DrawBudget, ThePlazaWithSixtyFourWanderers) {
  TestClient client({.Display = DisplayMode::Offscreen});
  RenderSystem& render = client.Resolve<RenderSystem>();
  render.RenderInterval = std::numeric_limits<int>::max();
  client.Join("Clubs_Large");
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
    TestClient client({.Display = DisplayMode::Offscreen});
    client.Resolve<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
    Fill(client, map, 16);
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
  Announce(Party("p", std::move(members), FBActivity(FBPhotoboothActivityDetails{})));
  Engine.RunFor(1.5);
  ASSERT_TRUE(Engine->GetScenes().Find("PhotoStudio"));
  const size_t calls = DrawCalls(*this);
  RecordProperty("PhotoStudio", static_cast<int>(calls));
  EXPECT_LE(calls, kMostDrawCalls);
}

}  // namespace
}  // namespace tandemere::client
