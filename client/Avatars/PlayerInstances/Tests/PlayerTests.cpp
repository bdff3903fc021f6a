/*
 * Runs a whole test client and checks what becomes of players on screen and in the registry.
 * Changes go in as host messages, console commands, injected input or a peer's commands; the tests
 * then let frames run and read the components. What passes through the simulation takes some
 * ticks, so it is awaited with RunUntil or Reaches, while host messages are read right after Tell.
 * The fixture joins a space with one local user before each of its tests, and the last two tests
 * load small scenes of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/ActionPlayable.h"
#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/Syncers/Syncers.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/runner/SimCallbacks.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::IsEmpty;

/// The local user stands dressed and named at the plaza's entry.
class PlayersTest : public testing::Test, protected testing_support::TestClient {
 protected:
  void SetUp() override {
    FBJoinSpaceRequest join = JoinRequest("Clubs_Large");
    // Name and look come with the join request, so the local user's data is complete from the
    // start.
    join.Participants.push_back({FBID(kAccount), "Ann", {true, false}, Look("first")});
    Join(join);
    Engine.RunFor(1);
  }
  // A failure logged anywhere in a test fails it, so a test that provokes one must clear log_
  // before it ends.
  void TearDown() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  static PlayerTuvletInstance& ViewOf(PlayerInstance& player) {
    return player.Object().Require<PlayerTuvletInstance>();
  }
  static bool Shows(PlayerInstance& player, std::string_view part) {
    // The part must exist even while hidden, since the result of the search isn't checked.
    return player.Object().FindBelow(part)->IsActive();
  }
  static RTLEmojiTextUI& NameTag(PlayerInstance& player) {
    return *player.Object().GetInChildren<RTLEmojiTextUI>(Search::IncludeInactive);
  }
  static bool IsGhost(TuvletInstance& avatar) {
    // Takes the first material of the first renderer as a sample of the whole avatar.
    return avatar.Object().GetInChildren<Renderer>()->Materials().front()->State.Pass == RenderPass::Ghost;
  }
  // Null while no timeline plays on the avatar. A mirror's timeline hangs below the mirror, so it
  // isn't found here unless the mirror itself stands below the player.
  static ActionPlayable* PlayableOf(PlayerInstance& player) { return player.Object().GetInChildren<ActionPlayable>(); }

  PlayerInstanceManager& Players() { return Resolve<PlayerInstanceManager>(); }
  PlayerInstance& Local() { return Require(Players().LocalPlayer(), "local player"); }
  // Delivers a message as the host would and runs frames, so that its effect can be read on the
  // next line.
  template <class Model>
  void Tell(const Model& model) {
    Host.Deliver(model);
    Engine.RunFrames();
  }
  FBAvatarAppearance Look(std::string_view seed) {
    return AvatarDefinition::ToFBAvatarAppearance(Resolve<AvatarGenerator>().GetSeededAvatar(seed));
  }
  LocalUserActionController& Actions() { return Resolve<LocalUserActionController>(); }
  // True at once if the user is already in the state, false if the time runs out; some tests rely
  // on the latter to show that nothing happens. The state's name is what follows the # in the
  // asset's path.
  bool Reaches(const std::string& state, double seconds = 1) {
    const auto reached = [&] {
      return Actions().CurrentActionState() && Actions().CurrentActionState()->Path.ends_with("#" + state);
    };
    return RunUntil(reached, seconds);
  }
  void Block(const std::string& account, bool blocked) {
    Tell(FBUpdateBlockedStatusesRequest{{{FBID(account), blocked}}});
  }
  void Redress(const std::string& account, std::string_view seed) {
    Tell(FBUpdateAvatarAppearanceRequest{{{FBID(account), Look(seed)}}});
  }
  PlayerInstance& SpawnTuvlet(const std::string& account) {
    Console("spawn.set-tuvlet " + account);
    // The command has to pass through the simulation before the instance registers. A timeout is
    // caught by the Require below.
    RunUntil([&] { return Players().Find(account); });
    return Require(Players().Find(account), "test avatar");
  }

  testing_support::LogCapture log_;
};

TEST_F(PlayersTest, EachFootfallSoundsAndPuffsWhileTheAvatarWalks) {
  int steps = 0;
  const Subscription counting =
      Local().Object().Require<PlayerFootstepDetector>().OnFootstep.Subscribe([&](Vec3) { ++steps; });
  // A second of standing still must not count as steps.
  Engine.RunFor(1);
  EXPECT_EQ(steps, 0);

  const Vec3 start = Local().Object().Position();
  Resolve<InputState>().InjectKey(Key::A, true);
  Engine.RunFor(1);
  // Changes clothes in mid-walk. The detector has to follow the avatar's toes to a replaced body,
  // or the count would stop near 4, the steps of the first second.
  Redress(kAccount, "another look");
  Engine.RunFor(0.5);

  // With 1.5 seconds of walking and four steps a second, about 6 are due.
  EXPECT_LT(Local().Object().Position().x, start.x - 4);
  // A stride of two steps takes half a second.
  EXPECT_NEAR(steps, 6, 1);
  EXPECT_FALSE(MapScene().Find("Footstep Dust")->Require<ParticleSystem>().Particles().empty());
  const int heard = steps;
  // Waits for a fresh step, so that its sound is still there when the audio source is looked for.
  ASSERT_TRUE(RunUntil([&] { return steps > heard; }));
  EXPECT_TRUE(Engine->GetScenes().Persistent().FindComponent<AudioSource>());
}

TEST_F(PlayersTest, TheTagShowsAudioAndBlockedStates) {
  struct Case {
    FBMediaStatus Media;
    bool Blocked;
    std::string Shown;
  };
  // Each row allows one mark at most. Blocked hides the others, the third flag shows Muted in
  // place of Not Sending, and a missing status counts as not sending.
  const Case cases[] = {
      {{true, false, false}, false, ""},
      {{true, true, false}, false, "Arcs"},
      {{false, false, false}, false, "Not Sending"},
      {{std::nullopt, std::nullopt, false}, false, "Not Sending"},
      {{false, false, true}, false, "Muted"},
      {{true, true, true}, true, "Blocked"},
  };
  for (const auto& [media, blocked, expected] : cases) {
    Tell(FBUpdateMediaStatusRequest{{{FBID(kAccount), media}}});
    Block(kAccount, blocked);
    Engine.RunFrames(3);
    std::string shown;
    // Joins the names of all visible parts, so two marks at once, such as "MutedBlocked", fail as
    // well.
    for (const char* part : {"Arcs", "Not Sending", "Muted", "Blocked"}) shown += Shows(Local(), part) ? part : "";
    EXPECT_EQ(shown, expected);
    // The avatar turns into a ghost with the block and back without it, which the rows before the
    // last check.
    EXPECT_EQ(IsGhost(*ViewOf(Local()).TuvletInstance()), blocked);
  }
}

TEST_F(PlayersTest, NamesAreTrimmedAndReadInTheirOwnDirection) {
  struct Case {
    std::string Name;
    std::string Shown;
    bool RightToLeft;
  };
  // Twelve letters are cut to ten and three dots. The third name loses its only Hebrew letter to
  // the cut yet still reads from right to left, so the direction comes from the full name. Tags
  // stay in the text as they were typed.
  const Case cases[] = {
      {"Maximilianus", "Maximilian...", false},
      {"ليلى 7🌸", "ليلى 7🌸", true},
      {"Maximilianusש", "Maximilian...", true},
      {"<b>Bo</b>", "<b>Bo</b>", false},
  };
  for (const auto& [name, shown, right_to_left] : cases) {
    Tell(FBUpdateDisplayNameRequest{{{FBID(kAccount), name}}});
    EXPECT_EQ(NameTag(Local()).Text(), shown);
    EXPECT_EQ(NameTag(Local()).IsRightToLeft(), right_to_left) << name;
  }
}

TEST_F(PlayersTest, ColoursGoByTheFirstLetterOrDigitAndComeBackAfterAParty) {
  const auto color_of = [this](std::string_view id) {
    Local().SetPlayerColor(id);
    return NameTag(Local()).GetColor();
  };
  // Leading signs are skipped, so "--7a" goes by its 7 just as "7z" does. Case doesn't matter, and
  // an id without a letter or digit gets the colour of "a".
  EXPECT_EQ(color_of("--7a"), color_of("7z"));
  EXPECT_EQ(color_of("B"), color_of("b"));
  EXPECT_EQ(color_of("?!"), color_of("a"));
  EXPECT_NE(color_of("a"), color_of("b"));

  const Color own = color_of("c");
  // A colour given directly covers the one derived from the id but doesn't replace it, so the
  // reset finds it again.
  Local().SetPlayerColor(kWhite);
  EXPECT_EQ(NameTag(Local()).GetColor(), kWhite);
  Local().ResetPlayerColor();
  EXPECT_EQ(NameTag(Local()).GetColor(), own);
}

TEST_F(PlayersTest, ADanceSurvivesAChangeOfClothesAndEndsWithTheStick) {
  Console("local.action DanceDisco");
  ASSERT_TRUE(Reaches("DanceDisco"));
  // Gets well into the dance, so that a restart from zero would show in the time below.
  Engine.RunFor(1.2);
  const TuvletInstance* model = ViewOf(Local()).TuvletInstance();
  Redress(kAccount, "another look");
  // The same model is dressed again instead of being swapped for another from the pool.
  EXPECT_EQ(ViewOf(Local()).TuvletInstance(), model);
  // The timeline was made anew for the changed avatar, but it resumes at the time spent in the
  // action.
  EXPECT_NEAR(PlayableOf(Local())->GetCurrentTime(), 1.2, 0.1);
  EXPECT_TRUE(PlayableOf(Local())->GetCurrentLoop());

  auto& input = Resolve<InputState>();
  input.InjectTouch(0, TouchAction::Down, {130, 150});
  // Drags the stick from 130 to 220 in ten moves with frames between them, as a finger would.
  for (float x = 130; x < 230; x += 10) {
    input.InjectTouch(0, TouchAction::Move, {x, 150});
    Engine.RunFrames(2);
  }
  EXPECT_TRUE(Reaches("Default"));
  // Reaches watches the controller's state; the view gets some frames to follow before its
  // timeline is looked for.
  Engine.RunFrames();
  EXPECT_FALSE(PlayableOf(Local()));
}

TEST_F(PlayersTest, TheKeysEndADanceAndLetTheNextOneBe) {
  auto& input = Resolve<InputState>();
  for (const Key key : {Key::A, Key::DownArrow}) {
    Console("local.action DanceDisco");
    ASSERT_TRUE(Reaches("DanceDisco"));
    // A full second passes without a return to Default, so the dance doesn't end by itself. In the
    // second round this also shows that the key of the first no longer counts.
    EXPECT_FALSE(Reaches("Default"));
    input.InjectKey(key, true);
    EXPECT_TRUE(Reaches("Default"));
    input.InjectKey(key, false);
    Engine.RunFor(0.5);
  }
}

TEST_F(PlayersTest, APeerIsDressedFromTheCacheDancesAndOutlastsTheirConnection) {
  // The host announces the peer before their device joins, so name and look wait in the cache when
  // the instance registers.
  Tell(FBParticipantsChangedRequest{{}, {{FBID("bo"), "Bo", {true, false}, Look("bo")}}});
  testing_support::TestDevice& peer = AddPeer("bo");
  Engine.RunFor(1);
  PlayerInstance& bo = *Players().Find("bo");
  EXPECT_EQ(NameTag(bo).Text(), "Bo");
  EXPECT_FALSE(Shows(bo, "You"));

  // Sent from the peer's own game, so the dance reaches this client through the simulation and
  // must show on the peer's avatar alone.
  sim::ActionStateCmd dance;
  dance.AssetRefActionState = *Resolve<ActionLibrary>().TryGetActionAssetRef("DanceGroove");
  peer.Game().SendCommand(dance);
  ASSERT_TRUE(RunUntil([&] { return PlayableOf(bo); }));
  EXPECT_EQ(PlayableOf(bo)->Object().Name(), "DanceGroove");
  EXPECT_FALSE(PlayableOf(Local()));

  // A second's absence is short enough for the character to stay: the very same instance must
  // still be registered, under the same player, and still dressed.
  peer.Leave();
  Engine.RunFor(1);
  peer.Join();
  Engine.RunFor(2);
  EXPECT_EQ(Players().Find("bo"), &bo);
  EXPECT_EQ(bo.PlayerRef(), peer.Player());
  EXPECT_TRUE(ViewOf(bo).HasTuvlet());
}

TEST_F(PlayersTest, AnotherMapStartsWithAnEmptyRegistry) {
  SpawnTuvlet("bo");
  Join("Forest_Large");
  Engine.RunFor(1);
  // An exact match: neither the test avatar nor the local user's instance from the first map may
  // be left over.
  EXPECT_THAT(Players().AllInstances(), testing::ElementsAre(&Local()));
  EXPECT_TRUE(ViewOf(Local()).HasTuvlet());
}

TEST_F(PlayersTest, EveryTriggerHasATimelineAndLeavingAllowsNone) {
  const auto& library = Resolve<ActionLibrary>();
  for (const std::string& trigger : library.AllIDs()) {
    if (trigger == "Default" || trigger.starts_with("Face")) continue;  // A face is avatar mods alone.
    // Each round ends in Default, so every trigger is tried from that state.
    ASSERT_TRUE(library.IsTriggerAvailableFromState(trigger, Actions().CurrentActionState())) << trigger;
    Actions().RequestActionByTriggerID(trigger);
    ASSERT_TRUE(Reaches(trigger));
    Engine.RunFrames();
    EXPECT_TRUE(PlayableOf(Local()) && PlayableOf(Local())->IsPlaying()) << trigger;
    Actions().RequestActionByTriggerID("Default");
    ASSERT_TRUE(Reaches("Default"));
  }
  // An id that the library doesn't know is refused like any other that isn't available.
  EXPECT_FALSE(library.IsTriggerAvailableFromState("Moonwalk", Actions().CurrentActionState()));

  Console("local.despawn");
  ASSERT_TRUE(Reaches("Despawn"));
  // Wave is a known action, so it is the Despawn state that refuses it.
  EXPECT_FALSE(library.IsTriggerAvailableFromState("Wave", Actions().CurrentActionState()));
}

TEST_F(PlayersTest, ADestructionThatOnlyAGuessSawLeavesTheCharactersViewRegistered) {
  PlayerInstance& local = Local();
  lockstep::SimGame& game = runner::SimRunner::Default()->Game();
  // As a prediction would raise it, which a rollback then takes back.
  sim::EventPlayerEntityDestroyed destroyed;
  // The player's info is taken from the verified frame, so the event names a character that really
  // exists; only its tick belongs to the predicted frame.
  destroyed.PlayerInfo = Verified().Get<sim::PlayerInfo>(local.EntityRef());
  destroyed.Tick = game.Frames().Predicted->Number;
  destroyed.Game = &game;
  Resolve<runner::EventDispatcher>().Publish(destroyed);
  // Long enough for a mistaken removal to show.
  Engine.RunFor(0.5);
  EXPECT_EQ(Players().LocalPlayer(), &local);
  EXPECT_EQ(Players().Find(kAccount), &local);

  // Now the simulation itself removes the character, which must clear both the registry and the
  // local player.
  Console("local.despawn");
  ASSERT_TRUE(RunUntil([&] { return !Players().Find(kAccount); }, 3)) << "the true destruction unregisters it";
  EXPECT_EQ(Players().LocalPlayer(), nullptr);
}

TEST_F(PlayersTest, ARepeatedLocalInstanceIsFollowedOnce) {
  // Announces the same instance again. If the controller subscribed a second time, the one change
  // to Wave would be counted twice.
  Players().SetAsLocalPlayer(Local());
  int changes = 0;
  const Subscription counting = Actions().OnLocalUserActionStateChanged.Subscribe([&](const auto*) { ++changes; });
  Console("local.action Wave");
  ASSERT_TRUE(Reaches("Wave"));
  EXPECT_EQ(changes, 1);
}

TEST_F(PlayersTest, FlagsEditModeAndTheGameConsoleHoldTheUserStill) {
  Console("local.set-char-flags on Kinematic");
  // The flag passes through the simulation, so it is awaited; the edit mode below comes from the
  // host and holds at once.
  ASSERT_TRUE(RunUntil([&] { return !Actions().CanMove(); }));
  // This flag stops walking but leaves turning free.
  EXPECT_TRUE(Actions().CanRotate());
  Console("local.set-char-flags off Kinematic");
  ASSERT_TRUE(RunUntil([&] { return Actions().CanMove(); }));

  Tell(FBShowEditSpaceModeRequest{FBID("Clubs_Large")});
  EXPECT_FALSE(Actions().CanMove());
  Tell(FBHideEditSpaceModeRequest{});
  EXPECT_TRUE(Actions().CanMove());

  Console("local.show-game-console on");
  // Unlike the flag and the edit mode, the console is an action state, so the controller has to
  // reach it and come back from it.
  EXPECT_TRUE(Reaches("GameConsole"));
  EXPECT_FALSE(Actions().CanMove());
  Console("local.show-game-console off");
  EXPECT_TRUE(Reaches("Default"));
  EXPECT_TRUE(Actions().CanMove());
}

TEST_F(PlayersTest, TheGameConsoleHoldsTheUserWhoKeepsPushing) {
  auto& input = Resolve<InputState>();
  // The key stays down through the whole test. It would end a dance, but it must not end the
  // console.
  input.InjectKey(Key::W, true);
  Engine.RunFor(0.5);
  Console("local.show-game-console on");
  ASSERT_TRUE(Reaches("GameConsole"));
  int changes = 0;
  // Subscribed only after the console's state is reached, so any change in the next second means
  // that the user was pulled out of it.
  const Subscription counting = Actions().OnLocalUserActionStateChanged.Subscribe([&](const auto*) { ++changes; });
  Engine.RunFor(1);
  EXPECT_EQ(changes, 0) << "The stick's goal and the console's pulled against each other.";

  Console("local.show-game-console off");
  // The state ends on the command even though the key is still held.
  EXPECT_TRUE(Reaches("Default"));
  input.InjectKey(Key::W, false);
}

TEST_F(PlayersTest, TwentyTestAvatarsAreDressedAndTheirSuccessorsInheritNothing) {
  const auto spawn_twenty = [this] {
    for (int i = 0; i < 20; ++i) Console("spawn.tuvlet TestTuvletType");
    // The local user makes the twenty-first.
    return RunUntil([this] { return Players().AllInstances().size() == 21; });
  };
  ASSERT_TRUE(spawn_twenty());
  for (PlayerInstance* player : Players().AllInstances()) {
    ASSERT_TRUE(ViewOf(*player).HasTuvlet());
    // The local user isn't marked, because the last loop expects every avatar, theirs included, to
    // be free of marks.
    if (player->IsLocal()) continue;
    Tell(FBUpdateMediaStatusRequest{{{FBID(player->KestryID()), {false, true, true}}}});
    Block(player->KestryID(), true);
  }
  // Sends the marked views back to the pool, from which the next twenty can draw them.
  Console("spawn.delete-tuvlets");
  ASSERT_TRUE(RunUntil([this] { return Players().AllInstances().size() == 1; }));
  Engine.RunFor(0.5);

  ASSERT_TRUE(spawn_twenty());
  Engine.RunFrames(3);
  for (PlayerInstance* player : Players().AllInstances()) {
    // A ghost look or mark seen here would come from a view's earlier player, since nobody has
    // blocked or muted the new ones.
    EXPECT_FALSE(IsGhost(*ViewOf(*player).TuvletInstance()));
    EXPECT_FALSE(Shows(*player, "Blocked") || Shows(*player, "Muted") || Shows(*player, "Arcs"));
    EXPECT_EQ(Shows(*player, "You"), player->IsLocal());
  }
}

TEST_F(PlayersTest, ATestAvatarDoesNotOverwriteWhatTheHostSupplied) {
  // Name, look and block arrive while the account has no instance, so they can only be kept in the
  // user cache.
  Tell(FBUpdateDisplayNameRequest{{{FBID("bo"), "Bo"}}});
  Redress("bo", "bo");
  Block("bo", true);
  PlayerInstance& bo = SpawnTuvlet("bo");
  // Without the host's name the tag would read "bo", as an unknown account is named after its id;
  // "cy" below shows that.
  EXPECT_EQ(NameTag(bo).Text(), "Bo");
  EXPECT_TRUE(Shows(bo, "Blocked"));

  EXPECT_EQ(NameTag(SpawnTuvlet("cy")).Text(), "cy");
}

TEST_F(PlayersTest, AStrangerIsBlankInAUsedViewAndIsReportedAfterEightSeconds) {
  // Leaves a view in the pool that has been named, dressed and blocked, for the stranger to
  // inherit if it isn't cleared.
  SpawnTuvlet("bo");
  Block("bo", true);
  Console("spawn.delete-tuvlets");
  Engine.RunFor(0.5);

  // The host has said only that this account isn't blocked, so nothing is made up for it either.
  Block("cy", false);
  PlayerInstance& stranger = SpawnTuvlet("cy");
  // Without a name there is nothing to put on the plate, so it stays hidden.
  EXPECT_FALSE(Shows(stranger, "Plate"));
  Engine.RunFor(3);
  // One warning in three seconds, not one for each frame.
  EXPECT_THAT(log_.Lines(LogKind::Warning), testing::Contains(testing::HasSubstr("instance is null")).Times(1));
  // The name arrives before the time is up but the look never does, which gives the hasName=True
  // and hasAvatar=False of the report.
  Tell(FBUpdateDisplayNameRequest{{{FBID("cy"), "Cy"}}});
  Host.Clear();
  // With the 3 seconds above this makes 8.1, just past the limit of 8.
  Engine.RunFor(5.1);

  const auto events = Host.Sent<FBRequestAnalyticEvent>();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].Payload.Name, "missingTuvlet");
  EXPECT_TRUE(
      log_.Contains("[PlayerInstance.TimeoutNotifier CheckForDataRoutine] PlayerInstance for accountID 'cy' "
                    "failed to get essential data after 8s. hasName=True; hasAvatar=False"));
  // The failure was expected, so it is removed before TearDown looks at the log.
  log_.Clear();
}

TEST_F(PlayersTest, MirrorsFollowTheirPlayerAndGoWithThem) {
  Console("local.action DanceGroove");
  ASSERT_TRUE(Reaches("DanceGroove"));
  // Blocked before the mirror is made, which must therefore start out as a ghost.
  Block(kAccount, true);
  Engine.RunFor(0.5);

  PlayerTuvletInstance& view = ViewOf(Local());
  const TuvletMirror mirror = view.GetNewTuvletInstanceMirror(MapScene().AddObject("Stage"), 7);
  EXPECT_TRUE(IsGhost(mirror.Instance));
  // No frame has run since the mirror was made, so its time equals the avatar's exactly.
  EXPECT_FLOAT_EQ(mirror.Playable->GetCurrentTime(), PlayableOf(Local())->GetCurrentTime());
  // Both changes come after the mirror was made and must reach it along with the avatar.
  Block(kAccount, false);
  Redress(kAccount, "another look");
  EXPECT_FALSE(IsGhost(mirror.Instance));
  // The layer has to hold for the parts of the rebuilt body as well.
  for (const Renderer* part : mirror.Instance.Object().GetAllInChildren<Renderer>())
    EXPECT_EQ(part->Object().Layer(), 7);

  std::vector<std::string> released;
  const Subscription borrower = view.OnMirrorReleased.Subscribe([&](const std::string& id) { released.push_back(id); });
  // An unknown id raises nothing, or the list below would hold two entries.
  view.ReleaseTuvletInstanceMirror("unknown");
  Console("local.despawn");
  ASSERT_TRUE(RunUntil([this] { return !Players().LocalPlayer(); }));
  EXPECT_THAT(released, testing::ElementsAre(mirror.Guid));
  EXPECT_FALSE(view.GetTuvletInstanceMirror(mirror.Guid));
  // The model has left its borrower's object too, and not only the view's list.
  EXPECT_THAT(MapScene().Find("Stage")->Children(), IsEmpty());
}

TEST_F(PlayersTest, TheLaterOfTwoTeleportsWins) {
  Console("local.teleport-to-position -6 0 -3");
  Engine.RunFor(1);
  Console("local.teleport-to-position 5 0 2");
  // The player is still away 1.9 seconds after the second request, so the first hasn't brought
  // them back in the meantime.
  Engine.RunFor(1.9);
  EXPECT_FALSE(Players().LocalPlayer());
  ASSERT_TRUE(RunUntil([this] { return Players().LocalPlayer(); }, 1));
  // The first goal lies about 12 units from the second, so landing there can't pass for this one.
  EXPECT_LT(glm::distance(Local().Object().Position(), Vec3(5, 0, 2)), 1.5f);
}

TEST_F(PlayersTest, ATeleportOutlastsASlowLeave) {
  // One command goes into each tick, so these hold the leave back for two seconds.
  for (int i = 0; i < 120; ++i) Console("spawn.delete-tuvlets");
  const lockstep::EntityRef first = Local().EntityRef();
  Console("local.teleport-to-position 5 0 2");
  // The queued commands hold the leave back for two of these 2.5 seconds, so the first character
  // still stands.
  Engine.RunFor(2.5);
  ASSERT_EQ(Local().EntityRef(), first);

  // A new entity shows that the player really left and came back, instead of just being moved.
  ASSERT_TRUE(RunUntil([&] { return Players().LocalPlayer() && Local().EntityRef() != first; }));
  EXPECT_LT(glm::distance(Local().Object().Position(), Vec3(5, 0, 2)), 1.5f);
}

TEST_F(PlayersTest, ThePartyPopperFollowsItsStateMachine) {
  SceneObject& popper = *MapScene().Find("Party Popper");
  const auto& confetti = popper.FindBelow("Confetti")->Require<ParticleSystem>();
  // One balloon out of the set is shown at a time.
  EXPECT_EQ(std::ranges::count_if(popper.FindBelow("Balloon")->Children(), &SceneObject::IsActive), 1);

  // The second round shows that the cycle repeats and that the first round's confetti is gone by
  // the time it winds up again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(RunUntil([&] { return popper.Require<Animator>().IsInState("Wind"); }, 15));
    EXPECT_TRUE(confetti.Particles().empty());
    ASSERT_TRUE(RunUntil([&] { return !confetti.Particles().empty(); }, 2));
    Engine.RunFor(1);
    // Counted from the burst: a system that wasn't restarted would be well past 1 in the second
    // round.
    EXPECT_NEAR(confetti.PlaybackTime(), 1, 0.1);
  }
}

TEST(ActionPlayable, FillsItsTracksInOrderAndPassesOnSignals) {
  testing_support::TestClient client;
  Scene& scene = client.Engine.Load(R"([
    {"name": "First", "components": {"Animator": {}}},
    {"name": "Second", "components": {"Animator": {}}},
    {"components": {"ActionPlayable": {}, "TimelineDirector": {"playOnStart": true, "timeline": {
      "tracks": {"Lead": {"clips": ["avatars/clips/wave.glb"]}, "Echo": {"clips": ["avatars/clips/bow.glb"]}},
      "signals": [[0.2, "Early"], [1, "Late"]]}}}}])");
  ActionPlayable& playable = *scene.FindComponent<ActionPlayable>();
  client.Engine.RunFrames(2);
  // The timeline is set to play on start, but an ActionPlayable holds it until Play is called.
  EXPECT_FALSE(playable.IsPlaying());

  for (const char* name : {"First", "Second"}) playable.BindAnimator(scene.Find(name)->Require<Animator>());
  // Animators fill the tracks in the order they are bound: the first takes Lead, the second Echo.
  EXPECT_EQ(playable.Object().Require<TimelineDirector>().Binding("Echo")->Object().Name(), "Second");

  std::vector<std::string> signals;
  const Subscription heard = playable.OnSignalReceived.Subscribe([&](const auto& name) { signals.push_back(name); });
  // Starts at 0.5 without a loop: the signal at 0.2 is already behind and stays silent, while the
  // one at 1 is still to come.
  playable.Play(false, 0.5f);
  client.Engine.RunFor(2);
  EXPECT_THAT(signals, testing::ElementsAre("Late"));
  // Without the loop it stops by itself at the end of its clips.
  EXPECT_FALSE(playable.IsPlaying());
}

TEST(DiceResult, HoldsTheFacesTile) {
  testing_support::TestClient client;
  Scene& scene = client.Engine.Load(R"({"components": {
    "DiceResultVFXInstance": {"resultParticleSystem": "."},
    "ParticleSystem": {"settings": {"sheet": {"tilesX": 3, "tilesY": 2, "frameOverTime": [[0, 0], [1, 1]]}}}}})");
  const TextureSheet& sheet = scene.FindComponent<ParticleSystem>()->Settings.Sheet;
  scene.FindComponent<DiceResultVFXInstance>()->SetResult(6);
  // The sheet has 3 by 2 tiles, so face 6 is the tile with index 5, at 5/6 of the way through.
  EXPECT_FLOAT_EQ(sheet.StartFrame.Low, 5.f / 6);
  // The scene's curve from 0 to 1 would give 0.5 here; the result flattens it so that the tile
  // doesn't change.
  EXPECT_EQ(sheet.FrameOverTime.Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace tandemere::client
