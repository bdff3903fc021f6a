#pragma once

#include <map>

#include "platform/lockstep/session/SessionCallbacks.h"

namespace tandemere::lockstep {

class EventQueue;

/// Hands raised events to the client, leaving out those that a re-simulation merely raised again.
class EventDelivery {
 public:
  EventDelivery(SimGame& game, SessionCallbacks& callbacks) : game_(game), callbacks_(callbacks) {}

  /// Empties the queue.
  void Deliver(EventQueue& events, int verified_tick);

 private:
  /// Remembers a not-synced event, and answers whether it is new.
  bool Remember(const EventBase& event);
  void ForgetUpTo(int verified_tick);

  SimGame& game_;
  SessionCallbacks& callbacks_;
  /// The delivered events of ticks that may be simulated again, and whether a verified frame has raised them.
  std::map<EventKey, bool> delivered_;
};

}  // namespace tandemere::lockstep
