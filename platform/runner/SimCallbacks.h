#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/session/Session.h"

namespace tandemere::runner {

/// Decides, at each call, whether a handler hears a game. An empty filter passes every game.
using GameFilter = std::function<bool(const lockstep::SimGame*)>;

/// Hands messages about a game to their subscribers, in the order those subscribed. What a handler throws is logged and
/// the next one still runs.
class Dispatcher : public engine::Module {
 protected:
  using Handler = std::function<void(void* message)>;

  core::Subscription Add(intptr_t kind, Handler handler, GameFilter filter);
  void Send(intptr_t kind, const lockstep::SimGame* game, void* message);

  /// Calls a method of `listener`, unless that is a component or other trackable that has been destroyed.
  template <class Message, class Listener, class Method>
  static auto Bound(Listener* listener, Method method) {
    if constexpr (std::is_base_of_v<core::Trackable, Listener>) {
      return [weak = core::Handle<Listener>(listener), method](Message& message) {
        if (weak) (weak.Get()->*method)(message);
      };
    } else {
      return [listener, method](Message& message) { (listener->*method)(message); };
    }
  }

 private:
  std::map<intptr_t, core::Signal<const lockstep::SimGame*, void*>> signals_;
};

/// The simulation's events, for any game.
///
///     caught_ = events_->Subscribe<sim::EventFishCaught>([this](const auto& event) { Show(event); });
///     caught_ = events_->Subscribe(this, &FishCard::OnFishCaught);
class EventDispatcher final : public Dispatcher {
 public:
  explicit EventDispatcher(engine::Engine&) {}

  template <class Event, class Action>
  core::Subscription Subscribe(Action action, GameFilter filter = {}) {
    const auto handler = [action](void* event) {
      action(static_cast<const Event&>(*static_cast<lockstep::EventBase*>(event)));
    };
    return Add(Event::kId, handler, std::move(filter));
  }
  template <class Event, class Listener, class Owner>
  core::Subscription Subscribe(Listener* listener, void (Owner::*method)(const Event&), GameFilter filter = {}) {
    return Subscribe<Event>(Bound<const Event>(listener, method), std::move(filter));
  }

  void Publish(const lockstep::EventBase& event) {
    Send(event.Id, event.Game, const_cast<lockstep::EventBase*>(&event));
  }
};

/// The runner's callbacks, which SimCallbacks.h lists. Subscribed to like events; a handler may fill in its callback.
class SimCallbackDispatcher final : public Dispatcher {
 public:
  explicit SimCallbackDispatcher(engine::Engine&) {}

  template <class Callback, class Action>
  core::Subscription Subscribe(Action action, GameFilter filter = {}) {
    return Add(
        KindOf<Callback>(), [action](void* callback) { action(*static_cast<Callback*>(callback)); }, std::move(filter));
  }
  template <class Callback, class Listener, class Owner>
  core::Subscription Subscribe(Listener* listener, void (Owner::*method)(Callback&), GameFilter filter = {}) {
    return Subscribe<std::remove_const_t<Callback>>(Bound<Callback>(listener, method), std::move(filter));
  }

  template <class Callback>
  void Publish(Callback&& callback) {
    Send(KindOf<std::remove_reference_t<Callback>>(), callback.Game, &callback);
  }

 private:
  template <class Callback>
  static intptr_t KindOf() {
    return reinterpret_cast<intptr_t>(&di::kKeyOf<Callback>);
  }
};

}  // namespace tandemere::runner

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

namespace tandemere::runner {

/// Keeps what is known about the latest checksum error, in a form that can be compared between devices line by line.
class FrameDiffer final : public engine::Module {
 public:
  explicit FrameDiffer(engine::Engine&) {}

  void Record(const lockstep::ChecksumError& error) { error_ = error; }
  /// Every player's checksum and this device's frame. Nothing before the first error.
  std::optional<std::string> StateAsJson() const;

 private:
  std::optional<lockstep::ChecksumError> error_;
};

}  // namespace tandemere::runner
