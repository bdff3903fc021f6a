#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/Scenes.h"
#include "platform/lockstep/session/SimGame.h"
#include "platform/runner/Dispatchers.h"

// What SimCallbackDispatcher delivers. A game's callbacks come in this order: started, resynced (for a late joiner),
// scene load begin and done; poll, events and view update in each frame; destroyed; scene unload begin and done. The
// game stays readable until the last of them has returned.
namespace tandemere::runner {

/// At most once in an engine frame.
struct PollInputCallback {
  lockstep::SimGame* Game;
  /// The handler sets it: the local player's input in the game's wire form. It holds for all of this frame's ticks.
  std::vector<uint8_t> Input;
  /// The handler sets it to say that the input may stand for more ticks than the first: for all of this frame's, and
  /// for those after while newer input is late. A game repeats every input so, and refuses input without the mark.
  bool Repeatable = false;
};

struct GameStartedCallback {
  lockstep::SimGame* Game;
};

/// The game began from a snapshot, so no event has announced what is in it.
struct GameResyncedCallback {
  lockstep::SimGame* Game;
};

/// Once in each engine frame of a running game, after its events and after the entity views have been placed.
struct UpdateViewCallback {
  lockstep::SimGame* Game;
};

struct GameDestroyedCallback {
  lockstep::SimGame* Game;
};

/// A handler may start the load and put it into `Operation`; otherwise the runner loads the scene, unless it is open.
struct SceneLoadBeginCallback {
  lockstep::SimGame* Game;
  std::string SceneName;
  std::optional<engine::SceneOperation> Operation;
};

/// Follows every begin, also when the scene couldn't be loaded.
struct SceneLoadDoneCallback {
  lockstep::SimGame* Game;
  std::string SceneName;
  bool Succeeded = true;
};

/// Only for a scene that was loaded for the game.
struct SceneUnloadBeginCallback {
  lockstep::SimGame* Game;
  std::string SceneName;
  std::optional<engine::SceneOperation> Operation;
};

struct SceneUnloadDoneCallback {
  lockstep::SimGame* Game;
  std::string SceneName;
};

/// This device's verified frame differs from the others'. At most once for a game.
struct ChecksumErrorCallback {
  lockstep::SimGame* Game;
  int Tick = 0;
};

/// Follows a checksum error once FrameDiffer holds the frame.
struct ChecksumErrorFrameDumpCallback {
  lockstep::SimGame* Game;
  int FrameNumber = 0;
};

}  // namespace tandemere::runner
