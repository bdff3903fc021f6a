/*
 * Checks that the photo studio scene is open just while the local user's party has the photobooth
 * activity, and that the transition covers the screen while the scene changes. Tests announce,
 * alter or end party "p", stop at a chosen stage with RunUntil, and then use ExpectToSettle to
 * check the final state. Between them they interrupt loads and unloads, get in ahead of them,
 * overlap them with another covered change, and remove the map underneath them.
 */
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Space/BreakoutParty/Tests/PartyFixture.h"

namespace tandemere::client {
namespace {

// Holds the flag by reference, so the flag must outlive the task.
Task<> WaitForFlag(const bool& flag) {
  co_await WaitUntil([&flag] { return flag; });
}

class PhotoboothTest : public PartyFixture {
 protected:
  static constexpr const char* kStudio = BreakoutPartyManager::kPhotoStudioSceneName;

  // The party id is the same each time, so a second call repeats the announcement and does not add
  // a party.
  void EnterBooth() { Announce(Party("p", {kAccount}, FBActivity(FBPhotoboothActivityDetails{}))); }
  bool IsCovered() { return Resolve<TransitionCanvasController>().IsTransitionVisible(); }
  bool IsStudioOpen() { return Resolve<SceneManager>().IsSceneLoaded(kStudio); }

  // Three seconds leave room for a full cover, scene change and uncover. Checking the cover as
  // well catches a transition that never lifts.
  void ExpectToSettle(bool studio_open) {
    Engine.RunFor(3);
    EXPECT_EQ(IsStudioOpen(), studio_open);
    EXPECT_FALSE(IsCovered());
  }
};

TEST_F(PhotoboothTest, TheStudioOpensAndClosesBehindTheTransition) {
  // A booth party without the local user must not open the studio here.
  Announce(Party("others", {"bo"}, FBActivity(FBPhotoboothActivityDetails{})));
  ExpectToSettle(false);

  EnterBooth();
  // The repeated announcement must not start a second change.
  EnterBooth();
  ASSERT_TRUE(RunUntil([&] { return IsCovered(); }));
  EXPECT_FALSE(IsStudioOpen());
  ExpectToSettle(true);

  // The party lives on without its activity, which must close the studio just as ending the party
  // does.
  Announce(Party("p", {kAccount}));
  ASSERT_TRUE(RunUntil([&] { return IsCovered(); }));
  EXPECT_TRUE(IsStudioOpen());
  ExpectToSettle(false);
}

// The change of mind comes right after the announcement, then during the load, and last during the
// unload, where the studio must open again.
TEST_F(PhotoboothTest, ThePartyMayChangeItsMindAtAnyPoint) {
  EnterBooth();
  End("p");
  ExpectToSettle(false);

  EnterBooth();
  ASSERT_TRUE(RunUntil([&] { return Resolve<SceneManager>().IsSceneLoading(kStudio); }));
  End("p");
  ExpectToSettle(false);

  EnterBooth();
  ExpectToSettle(true);
  End("p");
  ASSERT_TRUE(RunUntil([&] { return Resolve<SceneManager>().IsSceneUnloading(kStudio); }));
  EnterBooth();
  ExpectToSettle(true);
}

TEST_F(PhotoboothTest, ClearingThePartiesClosesTheStudio) {
  EnterBooth();
  ExpectToSettle(true);
  // Clearing the cache sends no removal for "p", so this covers a path that End does not.
  Resolve<PartyCache>().Clear();
  ExpectToSettle(false);
}

TEST_F(PhotoboothTest, ARefusedLoadOrUnloadUncoversTheScreen) {
  EnterBooth();
  ExpectToSettle(true);
  // The test starts the unload itself, so the request that follows from End meets a scene already
  // on its way out. The cover must still lift.
  Resolve<SceneManager>().TryUnloadScene(kStudio);
  End("p");
  ExpectToSettle(false);

  EnterBooth();
  Resolve<SceneManager>().TryLoadScene(kStudio);
  ExpectToSettle(true);
}

TEST_F(PhotoboothTest, TheScreenStaysCoveredForAnotherChangeThatOutlastsTheStudios) {
  // Declared before other_feature, so it is destroyed after the scope whose task refers to it.
  bool done = false;
  const auto slow_change = [&done] { return WaitForFlag(done); };
  TaskScope other_feature;
  other_feature.Start(Resolve<TransitionCanvasController>().WhileCovered(slow_change));
  EnterBooth();
  Engine.RunFor(3);
  // The studio finishes opening under the cover, but the screen must stay covered until the slower
  // change is done too.
  EXPECT_TRUE(IsStudioOpen());
  EXPECT_TRUE(IsCovered());
  done = true;
  ExpectToSettle(true);
}

TEST_F(PhotoboothTest, NothingIsLeftBehindWhenTheManagerGoes) {
  // Each row pairs the map to join afterwards with the moment at which the current map goes. The
  // rounds therefore unload Clubs_Large, Forest_Large and Fishing_Large in turn: at once, during
  // the load, and with the studio fully open.
  const std::pair<const char*, std::function<bool()>> moments[] = {
      {"Forest_Large", [] { return true; }},
      {"Fishing_Large", [this] { return Resolve<SceneManager>().IsSceneLoading(kStudio); }},
      {"Clubs_Large", [this] { return IsStudioOpen() && !IsCovered(); }},
  };
  for (const auto& [next_map, moment] : moments) {
    SCOPED_TRACE(next_map);
    EnterBooth();
    ASSERT_TRUE(RunUntil(moment));
    // Only the map scene goes, and no other map is joined yet, so the studio has to close without
    // the map's manager.
    Engine->GetScenes().UnloadNow(MapScene());
    ExpectToSettle(false);
    Join(next_map);
    Engine.RunFor(1);
  }
  // The game went on without its map, so the closing studio changed the pose of an avatar that had no view.
  EXPECT_THAT(log_.Failures(), testing::Each(testing::HasSubstr("player no longer registered")));
  // These failures were expected; left in the log, they would fail TearDown.
  log_.Clear();
}

}  // namespace
}  // namespace tandemere::client
