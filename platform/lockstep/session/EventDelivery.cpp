/*
 * Passes on a raised event the first time its tick, id and hash are seen, or, if it is synced,
 * only when a verified frame raises it.
 */
#include "platform/lockstep/session/EventDelivery.h"

#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Event.h"

namespace tandemere::lockstep {

void EventDelivery::Deliver(EventQueue& events, int verified_tick) {
  for (const std::unique_ptr<EventBase>& event : events.Raised()) {
    if (!(event->IsSynced() ? event->Verified : Remember(*event))) continue;
    event->Game = &game_;
    core::Guarded([&] { callbacks_.OnEvent(*event); });
  }
  events.Clear();
  // The queue has to be worked through first, since a verified raising in it turns an entry's
  // report from canceled to confirmed.
  ForgetUpTo(verified_tick);
}

bool EventDelivery::Remember(const EventBase& event) {
  const auto [entry, is_new] = delivered_.try_emplace({event.Tick, event.Id, event.GetHashCode()}, false);
  if (event.Verified) entry->second = true;
  return is_new;
}

void EventDelivery::ForgetUpTo(int verified_tick) {
  while (!delivered_.empty() && delivered_.begin()->first.Tick <= verified_tick) {
    const auto entry = delivered_.extract(delivered_.begin());
    const auto report = entry.mapped() ? &SessionCallbacks::OnEventConfirmed : &SessionCallbacks::OnEventCanceled;
    core::Guarded([&] { (callbacks_.*report)(game_, entry.key()); });
  }
}

}  // namespace tandemere::lockstep
