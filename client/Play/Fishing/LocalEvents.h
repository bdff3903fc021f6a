#pragma once

#include "platform/lockstep/session/SimGame.h"
#include "platform/runner/Dispatchers.h"

namespace tandemere::client {

/// Subscribes to those events of a kind whose `Player` is the one on this device.
template <class Event, class Listener>
core::Subscription SubscribeLocal(runner::EventDispatcher& events, Listener* listener,
                                  void (Listener::*method)(const Event&)) {
  return events.Subscribe<Event>([listener, method](const Event& event) {
    if (event.Game->PlayerIsLocal(event.Player)) (listener->*method)(event);
  });
}

}  // namespace tandemere::client
