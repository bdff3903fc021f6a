#pragma once

#include <functional>
#include <map>

#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/ecs/Event.h"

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
