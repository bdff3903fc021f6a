/*
 * Checks that the scene manager loads and unloads scenes one operation at a time for each name,
 * and that maps, menus and the transition canvas cover each other properly. The fixture writes
 * down the manager's four notices in order. Menus are opened directly in the scenes, while maps
 * mostly go through the manager and need frames to finish. What a player would see or touch is
 * judged by the render system's list of cameras and by UI raycasts.
 */
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Shell/Tests/ShellTest.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::client {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// A pixel where both maps used below have UI of their own.
constexpr Vec2 kJumpButton{442, 130};

class SceneManagement : public ShellTest {
 protected:
  SceneManagement() {
    const auto record = [this](std::string what) {
      // Takes the word by value, since the subscriber outlives the call that made it.
      return [this, what](const std::string& scene) { notices_.push_back(what + " " + scene); };
    };
    listening_ += scene_manager_.SceneLoadBeginAction.Subscribe(record("loading"));
    listening_ += scene_manager_.SceneLoadDoneAction.Subscribe(record("loaded"));
    listening_ += scene_manager_.SceneUnloadBeginAction.Subscribe(record("unloading"));
    listening_ += scene_manager_.SceneUnloadDoneAction.Subscribe(record("unloaded"));
  }

  /// An empty scene in the place of a menu.
  Scene& OpenMenu() { return scenes_.LoadNow("Tuvlet Builder", Node::Parse(R"({"objects": []})")); }
  std::vector<Camera*> Cameras() { return client_.Resolve<RenderSystem>().Cameras(); }
  bool IsUiAt(Vec2 pixel) { return !client_.Resolve<UiEventSystem>().Raycast(pixel).empty(); }

  std::vector<std::string> notices_;
  // Declared after the notices and so destroyed before them: no subscriber is left when the list
  // that it writes to goes.
  Subscriptions listening_;
};

TEST_F(SceneManagement, RepeatedRequestsShareOneOperationAndNeedlessOnesAreRefused) {
  // Each begin is told before its operation starts.
  std::vector<bool> under_way;
  listening_ += scene_manager_.SceneLoadBeginAction.Subscribe(
      [&](const std::string& scene) { under_way.push_back(scene_manager_.IsSceneLoading(scene)); });
  listening_ += scene_manager_.SceneUnloadBeginAction.Subscribe(
      [&](const std::string& scene) { under_way.push_back(scene_manager_.IsSceneUnloading(scene)); });
  const auto load = scene_manager_.TryLoadScene("Forest_Large");
  ASSERT_TRUE(load);
  // A repeated request returns the operation already under way. Unloading is refused meanwhile,
  // and loading again is refused once the scene is there.
  EXPECT_EQ(scene_manager_.TryLoadScene("Forest_Large"), load);
  EXPECT_FALSE(scene_manager_.TryUnloadScene("Forest_Large"));
  client_.Engine.RunFrames();
  EXPECT_EQ(scenes_.Active().Name(), "Forest_Large");
  EXPECT_FALSE(scene_manager_.TryLoadScene("Forest_Large"));

  const auto unload = scene_manager_.TryUnloadScene("Forest_Large");
  EXPECT_EQ(scene_manager_.TryUnloadScene("Forest_Large"), unload);
  client_.Engine.RunFrames();
  EXPECT_EQ(scenes_.Active().Name(), "Entrypoint");
  EXPECT_TRUE(scene_manager_.AllScenesUnloaded());
  // One notice for each step, although loading and unloading were each requested more than once.
  EXPECT_THAT(notices_, ElementsAre("loading Forest_Large", "loaded Forest_Large", "unloading Forest_Large",
                                    "unloaded Forest_Large"));
  // One entry from the load and one from the unload, both written before the manager counted the
  // operation as running.
  EXPECT_THAT(under_way, ElementsAre(false, false));
}

TEST_F(SceneManagement, AnUnknownSceneIsRefusedAndAFailedLoadEnds) {
  EXPECT_FALSE(scene_manager_.TryLoadScene("Nowhere"));
  EXPECT_FALSE(scene_manager_.IsSceneLoading("Nowhere"));
  EXPECT_THAT(log_.Failures(), ElementsAre(HasSubstr("Nowhere")));

  // This name is in the project's list, so the request is accepted, and the failure comes only
  // when the file can't be read. The unknown name above never got an operation.
  client_.Engine->Get<Project>().SceneList.push_back({"Broken", "scenes/Absent.json"});
  const auto load = scene_manager_.TryLoadScene("Broken");
  client_.Engine.RunFrames();
  EXPECT_TRUE(load->IsDone() && !load->Succeeded());
  EXPECT_FALSE(scene_manager_.IsSceneLoading("Broken"));
  // The log still holds the failure about the unknown scene, hence Contains.
  EXPECT_THAT(log_.Failures(), Contains(HasSubstr("Failed to load the scene Broken")));
}

TEST_F(SceneManagement, AMapUnderAMenuIsNeitherSeenNorTouchedUntilTheMenuGoes) {
  OpenMenu();
  // Each round starts with the menu open and no map, and the end of the loop restores that for the
  // next.
  for (const std::string map : {"Clubs_Large", "TD2Template"}) {
    Load(map);
    EXPECT_EQ(scenes_.Active().Name(), "Tuvlet Builder");
    EXPECT_THAT(Cameras(), ElementsAre());
    EXPECT_FALSE(IsUiAt(kJumpButton));

    Unload("Tuvlet Builder");
    EXPECT_EQ(scenes_.Active().Name(), map);
    EXPECT_EQ(Cameras().size(), 2u);
    EXPECT_TRUE(IsUiAt(kJumpButton));

    // The other order: here the menu opens over a map that is already showing, and its cameras
    // must go off as well.
    OpenMenu();
    EXPECT_THAT(Cameras(), ElementsAre());
    Unload(map);
  }
}

TEST_F(SceneManagement, CamerasComeBackAsTheyLastWere) {
  // Three cameras, one on the root and two on its children, listed with the parent first.
  scenes_.LoadNow("Clubs_Large", Node::Parse(R"({"objects": [{"components": {"Camera": {}, "SceneCameraController": {}},
    "children": [{"components": {"Camera": {"clear": "Depth"}}}, {"components": {"Camera": {"clear": "Depth"}}}]}]})"));
  const std::vector<Camera*> all = scenes_.Active().Roots()[0]->GetAllInChildren<Camera>();
  // Switched off before the menu opens. When the menu goes, only the other two may come back, not
  // every camera of the scene.
  all.at(2)->SetEnabled(false);
  OpenMenu();
  client_.Engine.RunFrames();
  EXPECT_THAT(Cameras(), ElementsAre());
  Unload("Tuvlet Builder");
  EXPECT_THAT(Cameras(), testing::UnorderedElementsAre(all[0], all[1]));
}

TEST_F(SceneManagement, TheTransitionIsVisibleOnlyWhileItCoversAllAndThenStopsFingers) {
  auto& transition = client_.Resolve<TransitionCanvasController>();
  const Vec2 middle{270, 480};
  client_.Engine.RunFrames();
  EXPECT_FALSE(IsUiAt(middle));
  // The second round shows the transition again a tenth of a second after it was told to hide,
  // while it may still be on its way out.
  for (int round = 0; round < 2; ++round) {
    transition.ShowTransition();
    client_.Engine.RunFor(0.1);
    // Shown but not yet covering everything, so it doesn't count as visible. After hiding it stops
    // counting within the same short time.
    EXPECT_FALSE(transition.IsTransitionVisible());
    EXPECT_TRUE(client_.RunUntil([&] { return transition.IsTransitionVisible(); }, 1));
    EXPECT_TRUE(IsUiAt(middle));
    transition.HideTransition();
    client_.Engine.RunFor(0.1);
    EXPECT_FALSE(transition.IsTransitionVisible());
  }
  // Time for the transition to go completely, after which touches reach what lies beneath.
  client_.Engine.RunFor(1);
  EXPECT_FALSE(IsUiAt(middle));
}

}  // namespace
}  // namespace tandemere::client
