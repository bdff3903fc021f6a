/*
 * Recycles event objects: Append takes a spare one of the given id, or creates it, and stamps it
 * for this tick, and Clear moves the raised ones back.
 */
#include "platform/lockstep/ecs/Event.h"

namespace tandemere::lockstep {

EventBase& EventQueue::Append(int id, int tick, bool verified, EventBase* (*create)()) {
  if (static_cast<size_t>(id) >= pool_.size()) pool_.resize(id + 1);
  auto& spare = pool_[id];
  if (spare.empty()) spare.emplace_back(create());
  EventBase& event = *raised_.emplace_back(std::move(spare.back()));
  spare.pop_back();
  event.Tick = tick;
  event.Verified = verified;
  event.Game = nullptr;
  return event;
}

void EventQueue::Clear() {
  for (auto& event : raised_) pool_[event->Id].push_back(std::move(event));
  raised_.clear();
}

}  // namespace tandemere::lockstep
