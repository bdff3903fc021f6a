#include "client/Avatars/PlayerInstances/CameraSimPredictionCulling.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Session/FPExtensions.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/MatchSystem.h"
#include "client/Session/SimBehaviours.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "client/Session/Tests/SessionFixture.h"
#include "client/Space/LocalUserSpawning/LocalDebugRunners.h"
#include "platform/core/Files.h"
#include "platform/engine/input/InputState.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/runner/SimCallbacks.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/components/MatchComponents.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

class Glue : public SessionFixture {
 protected:
  runner::SimCallbackDispatcher& callbacks_ = client_.Resolve<runner::SimCallbackDispatcher>();
};

TEST_F(Glue, EachPollClearsTheButtonsAndKeepsTheDirection) {
  auto& provider = client_.Resolve<SimInputProvider>();
  const auto poll = [this] {
    runner::PollInputCallback callback{};
    callbacks_.Publish(callback);
    EXPECT_TRUE(callback.Repeatable);
    return callback.Input;
  };
  // As release, press and current tick.
  const lockstep::Button down{0, 1, 1};
  const lockstep::Button up{1, 0, 1};
  provider.Button1 = true;
  provider.Direction = {1, 0};
  EXPECT_EQ(poll(), (sim::Input{up, down, up, {1, 0}}.ToByteArray()));
  EXPECT_EQ(poll(), (sim::Input{up, up, up, {1, 0}}.ToByteArray()));
}

TEST(FPExtensions, CutTowardsZero) {
  EXPECT_EQ(FPExtensions::ToColorRGBA(Color{1, 0.5f, 0, 1}), (lockstep::ColorRGBA{255, 127, 0, 255}));
  const sim::FPVector4 v = FPExtensions::ToFPVector4({1, 0.5f, -0.25f, 2});
  EXPECT_THAT((std::array{v.X.Raw, v.Y.Raw, v.Z.Raw, v.W.Raw}), ElementsAre(65536, 32768, -16384, 131072));
}

TEST_F(Glue, TheGameMapsGetOneMatchAndTheOthersNone) {
  for (const char* map : {"Forest_Large", "Fishing_Large", "Hexagon_Small"}) {
    client_.Join(map);
    client_.AddPeer("bo");
    EXPECT_NE(client_.Verified().TryGetSingleton<sim::MatchDataReference>(), nullptr) << map;
    EXPECT_FALSE(client_.ResolveInMap<MatchSystem>().IsEnabled()) << map;
  }
  client_.Join("Clubs_Large");
  EXPECT_EQ(client_.MapScene().Services().TryResolve<MatchSystem>(), nullptr);
  EXPECT_TRUE(client_.MapScene().FindComponent<MapGrid>()->Grid().IsValid());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(Glue, PredictionCoversWhatTheCameraSeesUnlessCullingIsOff) {
  EXPECT_NEAR(CameraSimPredictionCulling::VisibleExtent(10, 60, 0.5f), 11.547f, 1e-3f);
  EXPECT_NEAR(CameraSimPredictionCulling::VisibleExtent(10, 60, 2), 23.094f, 1e-3f);

  client_.Join("Clubs_Large");
  client_.Engine.RunFor(2);
  const auto radius = [this] { return client_.Verified().Context().PredictionArea->Radius; };
  EXPECT_LT(radius(), 30);
  client_.Console("simulation.prediction-culling false");
  client_.Engine.RunFrames(2);
  EXPECT_EQ(radius(), client_.Verified().Map().WorldSize);
  client_.Console("simulation.prediction-culling true");
  client_.Engine.RunFrames(2);
  EXPECT_LT(radius(), 30);
}

/// Notes the number of each frame that it is given.
class FrameCounter final : public GameUpdateObserver {
 public:
  std::shared_ptr<std::vector<int>> Frames = std::make_shared<std::vector<int>>();

 private:
  void OnStarted() override {}
  void OnUpdate() override { Frames->push_back(CurrentGameFrameNumber()); }
};

TEST_F(Glue, AnObserverHearsEachFrameOfItsFirstGameOnceAndNothingAfterItsEnd) {
  SceneObject& object = client_.Engine->GetScenes().Persistent().AddObject("Observers");
  const auto frames = object.Add<FrameCounter>().Frames;
  auto& short_lived = object.Add<FrameCounter>();
  const auto unheard = short_lived.Frames;
  const Subscription started =
      callbacks_.Subscribe<runner::GameStartedCallback>([victim = Handle<Component>(&short_lived)](const auto&) {
        if (victim) victim->Destroy();
      });
  client_.Join("Home_Room");
  frames->clear();
  client_.Engine.RunFrames(240, 1. / 240);
  EXPECT_NEAR(frames->size(), 45, 16);
  EXPECT_EQ(std::ranges::adjacent_find(*frames), frames->end());
  EXPECT_THAT(*unheard, IsEmpty());

  client_.Join("Clubs_Large");
  frames->clear();
  client_.Engine.RunFor(1);
  EXPECT_THAT(*frames, IsEmpty());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(Glue, ABlackboardObserverReportsTheFirstValueAndThenEachChange) {
  client_.Join("Home_Room");
  client_.Engine.RunFor(3);
  const LocalEntity local = SimRunnerExtensions::TryGetLocalVerifiedEntity().value();
  SceneObject& view = client_.ResolveInMap<InjectingEntityViewUpdater>().GetView(local.Entity)->Object();
  SceneObject& dust = view.AddChild("Dust");
  const Node fields = Node::Parse(R"({"callbacks": [{"key": "State", "method": "Dust.SetActive"}]})", "observer");
  const std::array roots{&view};
  auto& observer = view.Add<BlackboardObserver>([&](BlackboardObserver& added) {
    ReadField(fields, added, FieldContext{client_.Engine->Content(), &view, roots});
  });
  std::vector<int> states;
  const Subscription watching =
      observer.Subscribe("State", [&](const lockstep::BlackboardValue& value) { states.push_back(value.As<int>()); });
  callbacks_.Publish(runner::GameResyncedCallback{&local.Game});
  client_.Engine.RunFor(0.5);
  EXPECT_FALSE(dust.IsSwitchedOn());

  client_.Resolve<InputState>().InjectKey(Key::W, true);
  client_.Engine.RunFor(0.5);
  EXPECT_THAT(states, ElementsAre(0, 1));
  EXPECT_TRUE(dust.IsSwitchedOn());
}

TEST_F(Glue, AMapSceneWithADebugRunnerPlaysOffline) {
  client_.StopService();
  const auto open = [this](const std::string& map_name) -> SceneObject& {
    const SceneOperation load = client_.Engine->GetScenes().Load(map_name).value();
    client_.RunUntil([&] { return load.IsDone(); });
    return client_.Engine->GetScenes().Find(map_name)->AddObject("Debug Runner");
  };
  open("Forest_Large").Add<SimRunnerLocalDebugKestry>();
  ASSERT_TRUE(client_.RunUntil([] { return SimRunnerExtensions::TryGetLocalVerifiedEntity().has_value(); }));
  EXPECT_EQ(client_.Verified().RuntimeConfig.GameMode, sim::GameMode::Tag);
  EXPECT_TRUE(client_.Resolve<SimSessionManager>().OfflineMode);
  const runner::SimRunner& runner = *runner::SimRunner::Default();
  EXPECT_EQ(runner.PlayerCount(), 1);
  EXPECT_EQ(runner.LocalPlayerCount(), 1);
  EXPECT_EQ(runner.Recording(), runner::RecordingFlags::All);
  EXPECT_EQ(runner.InstantReplay(), runner::InstantReplaySettings());

  runner::SimRunner::ShutdownAll();
  client_.Engine.RunFor(0.1);
  client_.Engine->GetScenes().Unload("Forest_Large");
  open("TD2Template").Add<_SimRunnerLocalDebugKestry>();
  using namespace _SimRunnerExtensions;
  EXPECT_TRUE(client_.RunUntil([] { return TryGetLocalPlayerData(TryGetSimGame()) != nullptr; }));
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST(Desync, OnlyTheLastDumpIsWrittenUnderTheIdsOfItsOwnSpaceMadeSafe) {
  const testing_support::TemporaryFolder folder;
  testing_support::TestClient client({.DataFolder = JoinPath(folder.Path(), "data")});
  FBJoinSpaceRequest request = client.JoinRequest("Home_Room");
  request.InstanceId = "../up";
  client.Join(request);
  client.Resolve<runner::FrameDiffer>().Record({.FrameDump = "frame"});
  for (const int frame : {1000, 1234}) {
    client.Engine.RunFor(1);
    client.Resolve<runner::SimCallbackDispatcher>().Publish(runner::ChecksumErrorFrameDumpCallback{nullptr, frame});
  }
  client.Join("Clubs_Large");
  client.Engine.RunFor(2);
  std::vector<std::string> dumps = ListFiles(folder.Path());
  std::erase_if(dumps, [](const std::string& path) {
    return path.find("-me-") == std::string::npos || path.starts_with("data/CrashReports/");
  });
  EXPECT_THAT(dumps, ElementsAre("data/___up-me-1234.json"));
}

TEST(Desync, OnlyAJoinedSpaceIsReportedAndItsDumpNameStaysWithinTheLimit) {
  const testing_support::LogCapture log;
  const testing_support::TemporaryFolder folder;
  testing_support::TestClient client({.DataFolder = JoinPath(folder.Path(), "data")});
  auto& callbacks = client.Resolve<runner::SimCallbackDispatcher>();
  client.Resolve<runner::FrameDiffer>().Record({.FrameDump = "frame"});
  callbacks.Publish(runner::ChecksumErrorCallback{nullptr, 1});
  callbacks.Publish(runner::ChecksumErrorFrameDumpCallback{nullptr, 1});
  client.Engine.RunFor(2.5);
  EXPECT_THAT(log.Failures(), IsEmpty());
  EXPECT_THAT(client.Host.Sent<FBSpaceDesyncEvent>(), IsEmpty());

  // Ids are opaque text of any length, and a file name has at most 255 bytes.
  FBJoinSpaceRequest request = client.JoinRequest("Home_Room");
  request.InstanceId = std::string(256, 's');
  client.Join(request);
  callbacks.Publish(runner::ChecksumErrorFrameDumpCallback{nullptr, 1234});
  client.Engine.RunFor(2.5);
  const auto bounded = ::testing::MatchesRegex(".*/s{83}_[0-9a-f]{16}-me-1234\\.json");
  const std::vector<std::string> files = ListFiles(folder.Path());
  EXPECT_THAT(files, ::testing::Contains(AllOf(::testing::StartsWith("data/s"), bounded)));
  EXPECT_THAT(files, ::testing::Contains(AllOf(::testing::StartsWith("data/CrashReports/"), bounded)));
}

}  // namespace
}  // namespace tandemere::client
