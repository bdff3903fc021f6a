/*
 * Keeps a signal's handlers in a shared State and undoes registrations through tokens. Add stores
 * a handler and returns a Subscription that holds the State weakly, so a token may outlive its
 * signal. Visit calls the live slots in order; unsubscribing only marks a slot dead, and Sweep
 * frees dead ones when no raise is running.
 */
#include "platform/core/Signal.h"

#include <algorithm>
#include <vector>

#include "platform/core/Errors.h"

namespace tandemere::core {

Subscription::Subscription(std::function<void()> release) : release_(std::move(release)) {}

Subscription::Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
  // Emptied before the call, so a release that resets this same token finds nothing to run.
  if (const auto release = std::exchange(release_, nullptr)) release();
}

Subscriptions& Subscriptions::operator+=(Subscription subscription) {
  items_.push_back(std::move(subscription));
  return *this;
}

// Moved out first, so that a release may subscribe or reset again.
void Subscriptions::Reset() { std::exchange(items_, {}).clear(); }

struct SignalBase::State {
  struct Slot {
    std::unique_ptr<Handler> Target;
    bool Live = true;
  };

  void Remove(const Handler* handler) {
    // Relies on the slot being there: a token releases once, and slots leave the list only after
    // being marked dead.
    std::ranges::find(Slots, handler, [](const Slot& slot) { return slot.Target.get(); })->Live = false;
    HasDead = true;
    Sweep();
  }

  /// Frees unsubscribed handlers, unless one of them may still be running.
  void Sweep() {
    // The raise count is tested first, so HasDead stays set until the outermost raise ends and
    // sweeps.
    if (Raises > 0 || !std::exchange(HasDead, false)) return;
    // Freed only once the list is whole again: a handler's captures may unsubscribe others.
    std::vector<std::unique_ptr<Handler>> dead;
    for (Slot& slot : Slots) {
      if (!slot.Live) dead.push_back(std::move(slot.Target));
    }
    std::erase_if(Slots, [](const Slot& slot) { return !slot.Live; });
  }

  std::vector<Slot> Slots;
  int Raises = 0;
  bool HasDead = false;
  bool Destroyed = false;
};

SignalBase::SignalBase() = default;

SignalBase::~SignalBase() {
  if (state_) state_->Destroyed = true;
}

Subscription SignalBase::Add(Handler* owned) {
  std::unique_ptr<Handler> handler(owned);
  if (!state_) state_ = std::make_shared<State>();
  state_->Slots.push_back({std::move(handler)});
  return Subscription([weak = std::weak_ptr(state_), owned] {
    if (const auto state = weak.lock()) state->Remove(owned);
  });
}

void SignalBase::Visit(void (*call)(Handler&, void*), void* context) const {
  if (!state_) return;
  // A second owner, since a handler may destroy the signal and its state_ with it.
  const std::shared_ptr<State> state = state_;
  ++state->Raises;
  const ScopeExit finish([&] {
    --state->Raises;
    state->Sweep();
  });
  // The count is fixed up front, so handlers added meanwhile wait. Indexing survives their
  // reallocation of Slots.
  for (size_t i = 0, count = state->Slots.size(); i < count && !state->Destroyed; ++i) {
    if (state->Slots[i].Live) call(*state->Slots[i].Target, context);
  }
}

}  // namespace tandemere::core
