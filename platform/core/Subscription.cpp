/*
 * Holds an undo action and runs it when the token is reset, overwritten or destroyed; moving a
 * token hands the action over and leaves the source empty.
 */
#include "platform/core/Subscription.h"

namespace tandemere::core {

Subscription::Subscription(std::function<void()> release) : release_(std::move(release)) {}

Subscription::Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the registration held so far before taking over the other one.
    Reset();
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
  if (const auto release = std::exchange(release_, nullptr)) release();
}

Subscriptions& Subscriptions::operator+=(Subscription subscription) {
  items_.push_back(std::move(subscription));
  return *this;
}

// Moved out first, so that a release may subscribe or reset again.
void Subscriptions::Reset() { std::exchange(items_, {}).clear(); }

}  // namespace tandemere::core
