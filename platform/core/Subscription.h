#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tandemere::core {

/// Owns one registration (a signal's handler, a console command, a callback) and undoes it when reset or destroyed.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  /// `release` runs at most once, and must be safe to run after whatever it was registered with is gone.
  explicit Subscription(std::function<void()> release);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription();

  void Reset();
  explicit operator bool() const { return static_cast<bool>(release_); }

  /// The `release` that this was made with, if it has that type: lets its maker recognise a token that comes back.
  template <class Release>
  const Release* Target() const {
    return release_.target<Release>();
  }

 private:
  std::function<void()> release_;
};

/// Subscriptions that end together.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription subscription);
  void Reset();
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<Subscription> items_;
};

}  // namespace tandemere::core
