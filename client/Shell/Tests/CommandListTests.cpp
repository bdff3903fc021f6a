/*
 * Checks that the console lists exactly the commands that the current situation brings: before a
 * map is joined, in seven maps, with an item equipped and after logging out. The names are grouped
 * by what brings them, and a test passes the groups it expects to ExpectListed, which adds those
 * that are always there. The comparison is exact in both directions, so adding, renaming or
 * removing a command in the client calls for the same change in these lists.
 */
#include "client/Shell/Tests/ShellTest.h"
#include "platform/console/Console.h"

namespace tandemere::client {
namespace {

using Names = std::vector<std::string>;

/// Of the root container's services.
const Names kAlways{"logging.enable-verbose",
                    "logging.disable-verbose",
                    "logging.set-log-type-enabled",
                    "logging.test-error",
                    "logging.test-error-2",
                    "logging.test-exception",
                    "crash.abort",
                    "crash.access-violation",
                    "crash.fatal-error",
                    "crash.pure-virtual-function",
                    "crash.runtime-abort",
                    "gfx.fps",
                    "gfx.quality",
                    "gfx.render-interval",
                    "memory.unload-engine",
                    "memory.unload-and-collect",
                    "memory.take-snapshot",
                    "memory.delete-snapshots",
                    "session.q",
                    "session.next",
                    "session.join-space",
                    "session.join-friend",
                    "session.join-party",
                    "session.join-club",
                    "session.join-forest-tag",
                    "session.join-fishing",
                    "session.join-hexagon",
                    "session.join-td2",
                    "session.join-zombie-tag",
                    "session.leave",
                    "session.where",
                    "session.dump-maps",
                    "session.set-build-type",
                    "session.force-desync",
                    "session.mock-kestry-token",
                    "session.logout",
                    "realtime.sim-connection-loss",
                    "client.dump-player-data",
                    "client.randomize-avatar",
                    "client.randomize-display-name",
                    "client.randomize-overlay",
                    "client.randomize-player-data",
                    "client.randomize-voice-chat",
                    "client.set-display-name",
                    "client.set-fallback-player-data",
                    "tb.show",
                    "tb.hide",
                    "tb.component-type-selected",
                    "tb.dump-avatar",
                    "tb.set-all",
                    "tb.set-model",
                    "tb.set-float",
                    "tb.set-color",
                    "avatar.set-marketing",
                    "audio.set-volume",
                    "audio.verbose",
                    "local.action",
                    "local.dump-state",
                    "local.show-pre-start-breakout-party",
                    "local.hide-pre-start-breakout-party",
                    "local.set-char-flags",
                    "local.how-tall",
                    "vfx.verbose",
                    "cap.avatar-snapshot",
                    "cap.random-avatar-snapshot",
                    "users.participants-changed",
                    "users.update-media-status",
                    "users.update-avatar-appearance",
                    "users.set-muted",
                    "users.set-speaking",
                    "users.set-sending-audio",
                    "users.set-blocked",
                    "users.update-local-display-name",
                    "local.set-account-id",
                    "local.log-account-id",
                    "local.log-party",
                    "local.copy-account-id-to-clipboard",
                    "local.show-game-console",
                    "spawn.tuvlet",
                    "spawn.set-tuvlet",
                    "spawn.delete-tuvlets",
                    "poi.get-tuvlet-positions",
                    "clubs.update-space",
                    "onboarding.show",
                    "onboarding.hide",
                    "onboarding.show-shuffler",
                    "onboarding.hide-shuffler",
                    "onboarding.shuffle-avatars",
                    "onboarding2.show",
                    "onboarding2.hide",
                    "onboarding2.show-shuffler",
                    "onboarding2.shuffle-avatars",
                    "onboarding2.set-step"};

// Expected in all maps of the table below. Names are compared as they are spelt, so the capitals
// matter.
const Names kAnyMap{"ambience.setLighting", "ambience.setBackgroundColor", "ambience.setFX"};

// For Clubs_Large, Forest_Large, Fishing_Large, Hexagon_Small and Home_Room. No row of the table
// combines this group with kControllerMap, so a command that shows up in the wrong kind of map
// fails the test.
const Names kOneCharacterMap{"simulation.prediction-culling",
                             "local.spawn",
                             "local.despawn",
                             "local.teleport-to-user",
                             "local.teleport-to-party",
                             "local.teleport-to-position",
                             "parties.breakout-party-change",
                             "parties.set-activity",
                             "parties.breakout-party-add",
                             "parties.breakout-party-remove",
                             "parties.dump-breakout-parties",
                             "parties.assign-to-party",
                             "parties.start",
                             "parties.set-game-name",
                             "parties.set-privacy",
                             "parties.set-participants",
                             "parties.invite-everyone",
                             "parties.remove-local-player-from-party",
                             "space_customization.show",
                             "space_customization.hide",
                             "space_customization.category",
                             "space_customization.reset",
                             "space_customization.randomize",
                             "space_customization.next",
                             "space_customization.randomize_color"};

// The counterpart for TD2Template and ZombieTag, where spawning, teleporting and the party
// commands must not be listed.
const Names kControllerMap{"sim.create-ai-controller", "sim.destroy-all-ai-controllers",
                           "sim.destroy-player-controller", "sim.send-player-join-mode", "presentation.resync"};

// For Clubs_Large and Home_Room. Running one of the equip commands can bring further commands,
// which belong to the item and not to this group.
const Names kBackpack{"backpack.browse",           "backpack.unequip-item", "backpack.equip-coin",
                      "backpack.equip-beach-ball", "backpack.equip-rps",    "backpack.equip-dice"};

// Just for Fishing_Large, in builds with and without the cheats.
const Names kFishing{"fishing.force-update-leaderboard", "fishing.add-new-entry", "fishing.add-new-entry-rtl",
                     "fishing.animate-leaderboard"};

#ifdef TD_FISHING_CHEATS
const Names kFishingCheats{"fishing.auto-start-catching", "fishing.auto-win",  "fishing.auto-lose",
                           "fishing.infinite-battle",     "fishing.auto-play", "fishing.remove-all-cheats"};
#else
// Empty without the cheats, so the row for Fishing_Large can name this group in both kinds of
// build and needs no condition of its own.
const Names kFishingCheats;
#endif

class ConsoleCommands : public ShellTest {
 protected:
  /// Expects the console to list these groups, the root's commands and its own, and no others.
  void ExpectListed(const std::vector<Names>& groups) {
    // A copy, because the groups are appended to it and the shared list has to stay as it is for
    // the next call.
    Names expected = kAlways;
    expected.push_back("help");
    for (const Names& group : groups) expected.insert(expected.end(), group.begin(), group.end());
    Names listed = client_.Resolve<console::Console>().Names();
    // Sorting both sides makes the order of groups and of registration irrelevant. Duplicates
    // stay, so a name that appears in two expected groups would have to be listed twice.
    std::ranges::sort(expected);
    std::ranges::sort(listed);
    // On a mismatch this matcher prints the elements that just one side has, which spares
    // comparing two long lists by eye.
    EXPECT_THAT(listed, testing::ContainerEq(expected));
  }
};

TEST_F(ConsoleCommands, AMapBringsItsOwnAndTakesThemAwayAgain) {
  // The maps are joined one straight after another, without logging out in between, so a command
  // that outlives its map fails the next row. For example, "tag.reset-tutorial" comes with
  // Forest_Large and must be gone in Fishing_Large.
  const std::pair<const char*, std::vector<Names>> maps[] = {
      {"Clubs_Large", {kAnyMap, kOneCharacterMap, kBackpack}},
      {"TD2Template", {kAnyMap, kControllerMap}},
      {"Forest_Large", {kAnyMap, kOneCharacterMap, {"tag.reset-tutorial"}}},
      {"Fishing_Large", {kAnyMap, kOneCharacterMap, kFishing, kFishingCheats}},
      {"Hexagon_Small", {kAnyMap, kOneCharacterMap, {"hexagon.reset-tutorial"}}},
      {"ZombieTag", {kAnyMap, kControllerMap}},
      {"Home_Room", {kAnyMap, kOneCharacterMap, kBackpack}},
  };
  client_.Engine.RunFrames();
  // Taken before the first map is joined, this is the state that logging out has to restore at the
  // end.
  ExpectListed({});
  for (const auto& [map, groups] : maps) {
    // ExpectListed fails at the same place for all rows, so the trace has to tell which map it
    // was.
    SCOPED_TRACE(map);
    client_.Join(map);
    // Gives the new map's commands time to arrive and the previous map's time to go before the
    // list is read.
    client_.Engine.RunFor(0.5);
    ExpectListed(groups);
  }
  client_.Console("session.logout");
  // Waits until the boot scene alone is open. If that doesn't happen, the test stops here, since a
  // list read with a map still open would just add a misleading second failure.
  ASSERT_TRUE(client_.RunUntil([this] { return scene_manager_.AllScenesUnloaded(); }));
  ExpectListed({});
}

TEST_F(ConsoleCommands, AnItemHasItsOwnWhileItIsEquipped) {
  // The order matters, as a step starts with the item of the step before. After
  // "backpack.equip-dice" both dice commands must be there and "rps.play" gone, and the last step
  // must leave nothing but the map's groups.
  const std::pair<const char*, Names> steps[] = {
      {"backpack.equip-rps", {"rps.play"}},
      {"backpack.equip-dice", {"dice.start-roll", "dice.end-roll"}},
      {"backpack.equip-coin", {"coin.flip"}},
      {"backpack.unequip-item", {}},
  };
  // A map with the backpack group is needed here, because the steps run that group's commands. The
  // groups expected below are those of this map's row in the test above.
  client_.Join("Clubs_Large");
  for (const auto& [line, of_item] : steps) {
    SCOPED_TRACE(line);
    client_.Console(line);
    client_.Engine.RunFor(1);
    // The item's names form a fourth group, which is empty after unequipping and then adds
    // nothing.
    ExpectListed({kAnyMap, kOneCharacterMap, kBackpack, of_item});
  }
}

}  // namespace
}  // namespace tandemere::client
