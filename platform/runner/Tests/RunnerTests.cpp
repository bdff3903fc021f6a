/*
 * Runs whole games through a test engine and checks what surrounds the simulation: the order of
 * the callbacks, the views that entities get, and the handling of bad input and failed loads. The
 * fixture writes a small project to a temporary folder, boots an engine on it and records
 * callbacks as words in one list. Each test calls Start, advances frames by hand, and then
 * compares that list, the scene's objects or the captured log with what it expects.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimRunner.h"
#include "tests/engine/TestEngine.h"
#include "tests/sessions/WalkGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::runner {
namespace {

using ::testing::ElementsAre;

class Runner : public ::testing::Test {
 protected:
  Runner() {
    RegisterRunner(*engine_);
    engine_->Get<SimAssets>().SetGame(game_);
    engine_->Boot();
    // Subscribed before a test can start a game, so the list holds its callbacks from the first
    // one on.
    auto& callbacks = engine_->Get<SimCallbackDispatcher>();
    Note<GameStartedCallback>("started");
    Note<SceneLoadBeginCallback>("load");
    // Not a call to Note, because the word depends on the callback's Succeeded flag.
    subscriptions_ += callbacks.Subscribe<SceneLoadDoneCallback>(
        [this](const auto& done) { notes_.push_back(done.Succeeded ? "loaded" : "not loaded"); });
    Note<GameDestroyedCallback>("destroyed");
    Note<SceneUnloadBeginCallback>("unload");
    Note<SceneUnloadDoneCallback>("unloaded");
  }

  static engine::EngineSettings Content(const testing_support::TemporaryFolder& folder) {
    folder.Write("project.json", R"({"scenes": {"Boot": "boot.json", "Yard": "yard.json"}})");
    folder.Write("boot.json", R"({"objects": []})");
    folder.Write("yard.json", R"({"objects": [{"components": {"EntityViewUpdater": {}}},
        {"name": "Gate", "active": false, "components": {"EntityView": {"mapEntity": "Yard#Gate", "bindMode": "Verified"}}}]})");
    folder.Write("crate.json", R"({"name": "Crate", "components": {"EntityView": {}}})");
    folder.Write("simulation/Config.json", R"({"class": "SimulationConfig"})");
    // This map names a scene that project.json does not list, which is what makes its load fail.
    folder.Write("simulation/Nowhere.json", R"({"class": "Map", "Scene": "Nowhere"})");
    // Covers two ways to get a view: the gate entity pairs with the object already in the scene
    // through "Yard#Gate", while the crate entity has only a template to make one from.
    folder.Write("simulation/Yard.json", R"({"class": "Map", "Scene": "Yard", "Entities": [
        {"name": "Gate", "Components": {"Transform3D": {"Position": [0, 0, 7]}}},
        {"Components": {"Transform3D": {"Position": [1, 2, 3]}, "ViewRef": {"Value": {"Template": "crate.json"}}}}]})");
    return {.ContentFolder = folder.Path()};
  }

  template <class Callback>
  void Note(const char* text) {
    subscriptions_ +=
        engine_->Get<SimCallbackDispatcher>().Subscribe<Callback>([this, text](auto&) { notes_.push_back(text); });
  }

  // Only begins the game. Callers must run frames before they look for its scene or its entities.
  SimRunner& Start(std::string_view map) {
    game_.Config.Map = lockstep::AssetRef<lockstep::Map>::FromPath(map);
    game_.Config.SimulationConfig = lockstep::AssetRef<lockstep::SimulationConfig>::FromPath("Config");
    return SimRunner::StartGame("test", {game_.Config});
  }

  testing_support::WalkGame game_;
  testing_support::TemporaryFolder folder_;
  std::vector<std::string> notes_;
  // Content writes its files while this member is initialised, so folder_ must be declared above
  // it.
  testing_support::TestEngine engine_{Content(folder_)};
  // Declared last and so destroyed first: the callbacks use notes_, which must not go before them.
  core::Subscriptions subscriptions_;
};

TEST_F(Runner, ShowsTheMapsEntitiesAndTakesItAllDownAgain) {
  const SimRunner& runner = Start("Yard");
  engine_.RunFrames(3);
  ASSERT_TRUE(runner.IsRunning());
  const engine::Scene& yard = *engine_->GetScenes().Find("Yard");
  EXPECT_EQ(yard.Find("Crate")->Position(), engine::Vec3(1, 2, 3));
  // The scene file gives the gate no position and makes it inactive, so the 7 and the active state
  // show that it was bound to its entity.
  EXPECT_EQ(yard.Find("Gate")->Position(), engine::Vec3(0, 0, 7));
  EXPECT_TRUE(yard.Find("Gate")->IsActive());

  SimRunner::ShutdownAll();
  engine_.RunFrames(2);
  EXPECT_EQ(SimRunner::Default(), nullptr);
  EXPECT_EQ(engine_->GetScenes().Find("Yard"), nullptr);
  EXPECT_THAT(notes_, ElementsAre("started", "load", "loaded", "destroyed", "unload", "unloaded"));
}

// The loop ends as soon as the game runs, when the scene is still loading. The load must still
// report its end before the game is destroyed and the scene unloaded, so that listeners see
// complete pairs.
TEST_F(Runner, PairsBeginAndDoneWhenShutDownWhileLoading) {
  SimRunner& runner = Start("Yard");
  while (!runner.IsRunning()) engine_.RunFrames();
  EXPECT_THAT(notes_, ElementsAre("started", "load"));
  runner.Shutdown();
  engine_.RunFrames(2);
  EXPECT_THAT(notes_, ElementsAre("started", "load", "loaded", "destroyed", "unload", "unloaded"));
}

TEST_F(Runner, ViewsArePlacedBeforeTheViewUpdateAndGoWithTheirEntities) {
  const SimRunner& runner = Start("Yard");
  engine_.RunFrames(3);
  // A handle, because the object is destroyed during the test and the last check asks whether it
  // is gone.
  const core::Handle<engine::SceneObject> crate = engine_->GetScenes().Find("Yard")->Find("Crate");
  const lockstep::EntityRef entity = crate->Require<EntityView>().Entity();
  std::vector<float> seen;
  subscriptions_ += engine_->Get<SimCallbackDispatcher>().Subscribe<UpdateViewCallback>([&](const auto&) {
    if (crate) seen.push_back(crate->Position().x);
  });

  // Half a tick after one in which the crate went from 1 to 2.
  const lockstep::GameFrames& frames = runner.Game().Frames();
  const_cast<lockstep::Frame*>(frames.Predicted)->Get<lockstep::Transform3D>(entity).Position.X = 2;
  // With 60 ticks a second this frame covers half a tick, so x is blended to 1 + 0.5 * (2 - 1) =
  // 1.5. The callback must already see that value.
  engine_.RunFrames(1, 0.5 / 60);
  EXPECT_THAT(seen, ElementsAre(testing::FloatNear(1.5f, 0.01f)));

  const_cast<lockstep::Frame*>(frames.Verified)->Destroy(entity);
  engine_.RunFrames(2);
  EXPECT_FALSE(crate);
}

TEST_F(Runner, AViewBoundToVerifiedFramesIgnoresGuesses) {
  const SimRunner& runner = Start("Yard");
  engine_.RunFrames(3);
  const engine::SceneObject& gate = *engine_->GetScenes().Find("Yard")->Find("Gate");
  const lockstep::EntityRef entity = gate.Require<EntityView>().Entity();
  const lockstep::GameFrames& frames = runner.Game().Frames();
  // Moves the gate in the predicted frame only, which its "Verified" bind mode must ignore.
  const_cast<lockstep::Frame*>(frames.Predicted)->Get<lockstep::Transform3D>(entity).Position.X = 2;
  engine_.RunFrames(1, 0.5 / 60);
  EXPECT_EQ(gate.Position(), engine::Vec3(0, 0, 7));
  const_cast<lockstep::Frame*>(frames.Verified)->Get<lockstep::Transform3D>(entity).Position.X = 3;
  engine_.RunFrames(1, 0.1 / 60);
  // The verified x shows as exactly 3, with no blending from 0 on the way.
  EXPECT_EQ(gate.Position(), engine::Vec3(3, 0, 7));
}

TEST_F(Runner, RefusesInputThatIsNotMarkedRepeatable) {
  testing_support::LogCapture log;
  int polls = 0;
  subscriptions_ += engine_->Get<SimCallbackDispatcher>().Subscribe<PollInputCallback>([&](auto& poll) {
    poll.Input = {1};
    ++polls;
  });
  Start("Yard");
  engine_.RunFrames(3);
  // Several polls but a single logged failure: the complaint must not be repeated for every poll.
  EXPECT_GT(polls, 1);
  EXPECT_THAT(log.Failures(), ElementsAre(testing::HasSubstr("not marked repeatable")));
}

TEST_F(Runner, AFilteredHandlerHearsOnlyItsGameAndOneThatThrowsStopsNoOther) {
  const testing_support::LogCapture log;
  auto& callbacks = engine_->Get<SimCallbackDispatcher>();
  Start("Yard");
  const lockstep::SimGame* second = &Start("Yard").Game();
  std::vector<const lockstep::SimGame*> heard;
  // Subscribed ahead of the filtered handler, so an exception that escaped would keep that one
  // from being called. It throws for both games, hence the two logged failures below.
  subscriptions_ += callbacks.Subscribe<GameStartedCallback>([](const auto&) { throw core::ArgumentError("no"); });
  subscriptions_ += callbacks.Subscribe<GameStartedCallback>([&](const auto& start) { heard.push_back(start.Game); },
                                                             [second](auto* game) { return game == second; });
  engine_.RunFrames(3);
  EXPECT_THAT(heard, ElementsAre(second));
  EXPECT_EQ(log.Failures().size(), 2u);
}

TEST_F(Runner, ReportsASceneThatCannotBeLoaded) {
  Start("Nowhere");
  engine_.RunFrames(3);
  // A failed load still raises the done callback, and the runner stays available through Default.
  EXPECT_THAT(notes_, ElementsAre("started", "load", "not loaded"));
  EXPECT_FALSE(SimRunner::Default()->IsSceneLoaded());
}

}  // namespace
}  // namespace tandemere::runner
