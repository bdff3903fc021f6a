/*
 * Runs a real engine over small JSON files in a temporary folder and checks the life of scenes,
 * objects and components. Test components write a line to a shared Journal from their hooks, so a
 * test can compare the exact order of events. The fixture writes the content, registers the
 * component classes and binds the journal before a test begins. Tests then step the engine with
 * RunFrames, as queued loads, starts and deferred destruction happen only within a frame.
 */
#include <gmock/gmock.h>

#include "platform/engine/assets/Preferences.h"
#include "platform/engine/scene/Installer.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

struct Journal {
  // Empties the journal as it reads it, so each expectation covers only what happened since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(Lines, {}); }
  std::vector<std::string> Lines;
};

struct Tuning final : DataAsset {
  static void Describe(Fields<Tuning>& fields) { fields.Required("speed", &Tuning::Speed); }
  float Speed = 0;
};

class Probe : public Component {
 public:
  static void Describe(Fields<Probe>& fields) {
    fields.Authored("label", &Probe::Label);
    fields.Authored("friend", &Probe::Friend);
    fields.Authored("tuning", &Probe::Settings);
    fields.Injected(&Probe::journal_);
  }

  Task<> AwaitFrames(tasks::CancellationToken token = {}) {
    // Ends only when the wait reports cancellation. Called without a token, it goes on until its
    // component's life stops it.
    for (bool completed = true; completed;) {
      completed = co_await tasks::NextFrame(token).OrCancelled();
      Note(completed ? "resumed" : "cancelled");
    }
  }

  std::string Label;
  Handle<Probe> Friend;
  std::shared_ptr<Tuning> Settings;
  std::function<void()> EachFrame;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    if (EachFrame) EachFrame();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  // The journal is used unchecked, so injection must have happened before the first hook, OnCreate
  // included.
  void Note(const std::string& what) { journal_->Lines.push_back(Label + ' ' + what); }

  Journal* journal_ = nullptr;
};

/// Notes the hooks that `Probe` leaves out.
class Metronome final : public Component {
 public:
  static void Describe(Fields<Metronome>& fields) { fields.Injected(&Metronome::journal_); }

 private:
  void OnStart() override { journal_->Lines.push_back("start"); }
  void OnPhysicsStep() override { journal_->Lines.push_back("step"); }
  void OnFrame() override { journal_->Lines.push_back("frame"); }
  void OnPreLate() override { journal_->Lines.push_back("pre-late"); }
  void OnLate() override { journal_->Lines.push_back("late"); }
  void OnPause(bool paused) override { journal_->Lines.push_back(paused ? "pause" : "resume"); }
  void OnQuit() override { journal_->Lines.push_back("quit"); }
  void OnDestroy() override { journal_->Lines.push_back("destroy"); }

  Journal* journal_ = nullptr;
};

// Declared ahead because Left and Right point at each other; this is the dependency cycle that the
// container has to resolve.
class Right;

class Left final : public Component, public di::IInitializable {
 public:
  static void Describe(Fields<Left>& fields) { fields.Injected(&Left::Other); }
  void Initialize() override { Initialized = true; }
  Right* Other = nullptr;
  bool Initialized = false;
};

class Right final : public Component {
 public:
  static void Describe(Fields<Right>& fields) { fields.Injected(&Right::other_); }
  bool SawWholeCycle = false;

 private:
  // True only if Left had already been given this very object, so it shows that both halves were
  // injected before the first create hook.
  void OnCreate() override { SawWholeCycle = other_->Other == this; }
  Left* other_ = nullptr;
};

class CycleInstaller final : public Installer {
  void InstallBindings(di::Container& container) override {
    // Bound with its interfaces so that the container also knows it as an IInitializable and calls
    // Initialize.
    container.Bind<Left>().WithInterfaces();
    container.Bind<Right>().From(NewObject{"The right one"});
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    // Registered so that the JSON files can name these classes.
    engine_->Register<Probe, Tuning, CycleInstaller>();
    // Bound in the engine's own container, from which the scenes' containers descend, so probes in
    // any scene share one journal.
    engine_->Services().Bind<Journal>().FromInstance(&journal_);
  }

  static EngineSettings Content(const testing_support::TemporaryFolder& folder) {
    folder.Write("project.json", R"({"scenes": {"Cycle": "cycle.json", "Broken": "broken.json"}})");
    folder.Write("cycle.json", R"({"objects": [{"components": {"CycleInstaller": {}}}]})");
    // The misspelt "lable" is deliberate: Probe describes no such field, which makes this scene
    // fail to load.
    folder.Write("broken.json", R"({"objects": [{"components": {"Probe": {"lable": "x"}}}]})");
    folder.Write("tuning.json", R"({"Fast": {"speed": 9}})");
    // Probe "a" on the root refers to probe "b" on the child Inner, and to the entry Fast in
    // tuning.json.
    folder.Write("pair.json",
                 R"({"components": {"Probe": {"label": "a", "friend": "Inner", "tuning": "tuning.json#Fast"}},
        "children": [{"name": "Inner", "position": [0, 0, 1], "components": {"Probe": {"label": "b"}}}]})");
    return {.ContentFolder = folder.Path(), .DataFolder = folder.Path()};
  }

  // No parent or scene is given, so the copy goes to the active scene, or to the persistent one
  // when none is open.
  SceneObject& Pair() { return engine_->Content().Load<Template>("pair.json")->Instantiate(); }

  // The order of these members matters. The folder must exist before Content fills it for the
  // engine, and the engine, declared last, is destroyed first, while its destroy hooks can still
  // write to the journal.
  testing_support::TemporaryFolder folder_;
  Journal journal_;
  testing_support::TestEngine engine_{Content(folder_)};
};

TEST_F(SceneTest, HooksRunInOrderAndHandlesEmptyOnDestruction) {
  const Handle<SceneObject> pair = &Pair();
  // The whole tree is created before any of it is enabled.
  EXPECT_THAT(journal_.Take(), ElementsAre("a create", "b create", "a enable", "b enable"));
  pair->Child(0).SetActive(false);
  engine_.RunFrames(2);
  pair->Destroy();
  // Inner was switched off before its first frame, so "b start" never comes, and two frames start
  // "a" only once. Destroy has written nothing yet, because it waits for the next frame.
  EXPECT_THAT(journal_.Take(), ElementsAre("b disable", "a start"));
  engine_.RunFrames();
  // "b" was disabled earlier, so it gets no second disable on its way out.
  EXPECT_THAT(journal_.Take(), ElementsAre("a disable", "a destroy", "b destroy"));
  EXPECT_FALSE(pair);
  EXPECT_THROW(pair->Name(), core::InvalidOperationError);
}

TEST(EngineLife, EachOfTwoEnginesInTurnRunsEveryHookInOrder) {
  // The second round would show any state that the first engine left behind.
  for (int run = 0; run < 2; ++run) {
    // Declared outside the inner block, so it outlives the engine and receives "quit" and
    // "destroy".
    Journal journal;
    {
      testing_support::TestEngine engine;
      engine->Register<Metronome>();
      engine->Services().Bind<Journal>().FromInstance(&journal);
      engine.Load(R"({"components": {"Metronome": {}}})");
      // With no time passing, the frame runs its hooks but no physics step.
      engine.RunFrames(1, 0);
      EXPECT_THAT(journal.Take(), ElementsAre("start", "frame", "pre-late", "late"));
      // Two and a half steps of time give two whole steps, both ahead of the frame hook.
      engine.RunFrames(1, Engine::kPhysicsStep * 2.5);
      EXPECT_THAT(journal.Take(), ElementsAre("step", "step", "frame", "pre-late", "late"));
      engine->SetPaused(true);
      engine->SetPaused(false);
    }
    EXPECT_THAT(journal.Take(), ElementsAre("pause", "resume", "quit", "destroy"));
  }
}

TEST_F(SceneTest, TheOpenScenesGiveTheFirstComponentInTheOrderTheyWereOpened) {
  EXPECT_EQ(engine_->GetScenes().FindComponent<Probe>(), nullptr);
  // A scene without a Probe comes first, so the search has to pass over it and then prefer the
  // earlier of two equal scenes.
  engine_.Load(R"({"name": "Empty"})");
  const Scene& first = engine_.Load(R"({"name": "Pair", "template": "pair.json"})");
  engine_.Load(R"({"name": "Pair", "template": "pair.json"})");
  EXPECT_EQ(engine_->GetScenes().FindComponent<Probe>(), first.Find("Pair")->Get<Probe>());
  EXPECT_EQ(engine_->GetScenes().FindComponent<Metronome>(), nullptr);
}

TEST_F(SceneTest, AnObjectTakesOnItsNewParentsStateAndSceneAndCanOutliveItsOwn) {
  Scene& scene = engine_.Load(R"([{"name": "Box", "active": false, "position": [5, 0, 0]},
                                  {"name": "Pair", "template": "pair.json"}])");
  SceneObject& box = *scene.Find("Box");
  const Handle<SceneObject> inner = scene.Find("Inner");
  journal_.Take();
  inner->SetParent(&box, KeepPose::Local);
  // With its local pose kept, Inner's (0, 0, 1) now counts from Box at (5, 0, 0), giving (5, 0,
  // 1).
  EXPECT_EQ(inner->Position(), Vec3(5, 0, 1));
  EXPECT_THAT(journal_.Take(), ElementsAre("b disable"));
  // Box is the first root but inactive, so the default search skips its tree and finds "a";
  // including inactive objects finds "b" below Box.
  EXPECT_EQ(scene.FindComponent<Probe>(), scene.Find("Pair")->Get<Probe>());
  EXPECT_EQ(scene.FindComponent<Probe>(Search::IncludeInactive), inner->Get<Probe>());
  // Inner is below Box, so this would close a loop in the hierarchy.
  EXPECT_THROW(box.SetParent(inner, KeepPose::Local), core::ArgumentError);

  inner->MoveToScene(engine_->GetScenes().Persistent());
  engine_->GetScenes().UnloadNow(scene);
  engine_.RunFrames();
  // Leaving the inactive Box enables "b" again. The unload then takes only "a", and "b" has its
  // first start in the frame after, as it was never active in a frame before.
  EXPECT_THAT(journal_.Take(), ElementsAre("b enable", "a disable", "a destroy", "b start"));
  EXPECT_EQ(inner->Position(), Vec3(5, 0, 1));
}

TEST_F(SceneTest, NestedTemplatesAreOverriddenAndKeepTheirReferencesInside) {
  const Scene& scene = engine_.Load(R"([
      {"name": "One", "template": "pair.json"},
      {"name": "Two", "template": "pair.json", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": 2,
       "components": {"Probe": {"label": "c"}}, "overrides": {"Inner": {"components": {"Probe": {"friend": "One"}}}}}])");
  const Probe& one = scene.Find("One")->Require<Probe>();
  const Probe& two = scene.Find("Two")->Require<Probe>();
  EXPECT_EQ(two.Label, "c");
  // Each copy's reference stays inside it: Two's friend is its own Inner, not One's.
  EXPECT_EQ(two.Friend->Object().Path(), "Two/Inner");
  // The override replaced the friend of Two's Inner alone, by naming an object outside the
  // template.
  EXPECT_EQ(two.Friend->Friend.Get(), &one);
  // Both copies hold the same asset object, not equal copies of it.
  EXPECT_EQ(two.Settings, one.Settings);
  EXPECT_EQ(two.Settings->Speed, 9);

  SceneObject& inner = two.Friend->Object();
  // Inner's (0, 0, 1) is doubled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), and moved
  // by Two's (1, 0, 0) to (3, 0, 0).
  EXPECT_LT(glm::distance(inner.Position(), Vec3(3, 0, 0)), 1e-5f);
  inner.SetParent(&one.Object(), KeepPose::World);
  // The world pose is kept under the new parent, so one unit forward is still two units along x: 3
  // + 2 = 5.
  EXPECT_LT(glm::distance(inner.ToWorld(kForward), Vec3(5, 0, 0)), 1e-5f);
}

TEST_F(SceneTest, RoutinesSurviveDisablingButNotDeactivation) {
  Probe& probe = Pair().Require<Probe>();
  probe.Start(probe.AwaitFrames());
  probe.SetEnabled(false);
  // Removes "b", so that only the routine on "a" can write lines from here on.
  probe.Friend->Object().DestroyNow();
  journal_.Take();
  engine_.RunFrames();
  probe.Object().SetActive(false);
  engine_.RunFrames();
  // One line from the frame when "a" was merely disabled, and none after its object was
  // deactivated. No "cancelled" appears either, since the routine was given no token.
  EXPECT_THAT(journal_.Take(), ElementsAre("a resumed"));
}

TEST_F(SceneTest, AWaitOnTheDestructionTokenEndsFirstAndNoOtherResumes) {
  Probe& probe = Pair().Child(0).Require<Probe>();
  // Two routines on "b", of which only this one watches the destruction token; the other must end
  // without a word.
  probe.Run(probe.AwaitFrames(probe.DestructionToken()));
  probe.Run(probe.AwaitFrames());
  // Destroys the object from within its own first frame hook, before either wait has resumed.
  probe.EachFrame = [&] { probe.Object().DestroyNow(); };
  journal_.Take();
  engine_.RunFrames(3);
  // The token's wait is told before the disable and destroy hooks, and two more frames bring no
  // "resumed".
  EXPECT_THAT(journal_.Take(), ElementsAre("a start", "b start", "b cancelled", "b disable", "b destroy"));
}

TEST_F(SceneTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  const testing_support::LogCapture log;
  Probe& probe = Pair().Require<Probe>();
  int frames = 0;
  probe.EachFrame = [] { throw core::ArgumentError("no"); };
  probe.Friend->EachFrame = [&] { ++frames; };
  engine_.RunFrames(2);
  EXPECT_EQ(frames, 2);
  // One failure for each frame: the throwing hook is called again in the second frame, and "b"
  // still gets both of its frames.
  EXPECT_EQ(log.Failures().size(), 2u);
}

TEST_F(SceneTest, AComponentWhoseServiceIsMissingIsNotAdded) {
  SceneObject& object = engine_.Load("{}").AddObject("Lonely");
  // Left needs a Right, and no installer has bound one in this scene.
  EXPECT_THROW(object.Add<Left>(), core::Error);
  EXPECT_THAT(object.Components(), IsEmpty());
}

TEST_F(SceneTest, ALoadedScenesServicesAreWholeBeforeTheirFirstHook) {
  const SceneOperation load = *engine_->GetScenes().Load("Cycle");
  // Load has only queued the request; the next frame carries it out.
  EXPECT_FALSE(load.IsDone());
  engine_.RunFrames();
  ASSERT_TRUE(load.Succeeded());
  const Handle<Left> left = &engine_->GetScenes().Find("Cycle")->Services().Resolve<Left>();
  EXPECT_TRUE(left->Initialized);
  // Reaches Right through Left and reads what Right saw in its create hook.
  EXPECT_TRUE(left->Other->SawWholeCycle);
  EXPECT_EQ(left->Other->Object().Name(), "The right one");
  engine_->GetScenes().Unload("Cycle");
  engine_.RunFrames();
  EXPECT_FALSE(left);
}

TEST_F(SceneTest, BadContentFailsTheLoadNamingFileAndField) {
  const SceneOperation load = *engine_->GetScenes().Load("Broken");
  engine_.RunFrames();
  // The operation keeps the exception, and Result throws it here with the path down to the bad
  // field.
  EXPECT_THAT([&] { load.Wait().Result(); },
              ThrowsMessage<core::ContentError>(HasSubstr("broken.json: objects[0].components.Probe.lable")));
  // The scene had been added before its content was read, so this checks that the failure took it
  // away again.
  EXPECT_THAT(engine_->GetScenes().Open(), IsEmpty());
  EXPECT_THAT(journal_.Lines, IsEmpty());
  // An unlisted name is refused at once, with no operation to wait for.
  EXPECT_FALSE(engine_->GetScenes().Load("Unknown"));
}

TEST_F(SceneTest, APoolGrowsRetainsAndNeverLendsTheDestroyed) {
  ComponentPool<Probe> pool;
  pool.Open(engine_->GetScenes().Persistent(), {engine_->Content().Load<Template>("pair.json"), 1, 2, "Probes"});
  const std::vector<Handle<Probe>> lent{&pool.Spawn(), &pool.Spawn(), &pool.Spawn()};
  for (Probe* probe : lent) pool.Despawn(*probe);
  engine_.RunFrames();
  // Of the three that were given back, two stay idle, and the third is destroyed by the end of the
  // frame.
  EXPECT_EQ(pool.IdleCount(), 2u);
  EXPECT_FALSE(lent[2]);
  // Giving back a probe that is already idle is an error.
  EXPECT_THROW(pool.Despawn(*lent[0]), core::InvalidOperationError);
  lent[1]->Object().DestroyNow();
  // One of the two idle probes has been destroyed behind the pool's back, so only lent[0] is left
  // to lend.
  EXPECT_EQ(&pool.Spawn(), lent[0].Get());
  EXPECT_TRUE(lent[0]->IsActiveAndEnabled());
}

TEST_F(SceneTest, LabelsLoadOnALaterFrameAndPreferencesLast) {
  // The label stands for all entries of tuning.json, here just Fast.
  folder_.Write("catalog.json", R"({"tunings": ["tuning.json#*"]})");
  ASSERT_TRUE(engine_->Content().LoadCatalog("catalog.json"));
  auto tunings = engine_->Content().LoadLabelled<Tuning>("tunings");
  EXPECT_FALSE(tunings.IsDone());
  engine_.RunFrames();
  EXPECT_EQ(tunings.Result().at(0)->Name(), "Fast");

  engine_->Get<Preferences>().SetFloat("zoom", 0.3f);
  // A second Preferences object reads the value back, so it was kept outside the first one, and
  // without loss of precision.
  EXPECT_EQ(Preferences(*engine_).GetFloat("zoom"), 0.3f);
}

}  // namespace
}  // namespace tandemere::engine
