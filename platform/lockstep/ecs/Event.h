#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tandemere::lockstep {

class SimGame;

enum class EventFlags : int32_t { Synced = 1, Server = 2, Client = 4 };

/// A one-way message from a tick to the client. An event class has a `static constexpr int kId`, unique in its game,
/// and a constructor without arguments. The object is pooled: it is valid only while its handlers run.
class EventBase {
 public:
  int Id;
  EventFlags Flags;
  /// The number of the frame that raised it.
  int Tick = 0;
  /// Whether that frame was verified.
  bool Verified = false;
  /// The running game that delivers it; set before the handlers run.
  SimGame* Game = nullptr;

  virtual ~EventBase() = default;

  /// Synced events are raised only from verified frames, the others from predicted frames too.
  bool IsSynced() const { return (static_cast<int32_t>(Flags) & static_cast<int32_t>(EventFlags::Synced)) != 0; }
  /// A hash of the fields, by which a re-simulation's repeat of an event is recognised.
  virtual int32_t GetHashCode() const = 0;

 protected:
  EventBase(int id, EventFlags flags) : Id(id), Flags(flags) {}
  EventBase(const EventBase&) = default;
  EventBase& operator=(const EventBase&) = default;
};

/// The events raised since the last `Clear`, in raising order, and the pool that they come from.
class EventQueue {
 public:
  /// Appends an event of class `E`, whose fields the caller fills in: they hold whatever its last use left.
  template <class E>
  E& Raise(int tick, bool verified) {
    return static_cast<E&>(Append(E::kId, tick, verified, []() -> EventBase* { return new E; }));
  }

  std::span<const std::unique_ptr<EventBase>> Raised() const { return raised_; }
  /// Returns the raised events to the pool.
  void Clear();

 private:
  EventBase& Append(int id, int tick, bool verified, EventBase* (*create)());

  std::vector<std::unique_ptr<EventBase>> raised_;
  /// By event id.
  std::vector<std::vector<std::unique_ptr<EventBase>>> pool_;
};

inline EventBase& EventQueue::Append(int id, int tick, bool verified, EventBase* (*create)()) {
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

inline void EventQueue::Clear() {
  for (auto& event : raised_) pool_[event->Id].push_back(std::move(event));
  raised_.clear();
}

}  // namespace tandemere::lockstep
