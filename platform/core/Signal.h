#pragma once

#include <functional>
#include <memory>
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

/// The part of Signal that doesn't depend on its arguments.
class SignalBase {
 public:
  SignalBase();
  ~SignalBase();
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;

 protected:
  struct Handler {
    virtual ~Handler() = default;
  };

  Subscription Add(Handler* owned);
  void Visit(void (*call)(Handler&, void*), void* context) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

/// A list of handlers that are called in the order they subscribed. For one thread.
///
/// During a raise, handlers may subscribe (the new one waits for the next raise), unsubscribe anyone (who is then not
/// called), raise again, or destroy the signal (which ends the raise). An exception leaves the raise at once.
template <class... Args>
class Signal : public SignalBase {
 public:
  Subscription Subscribe(std::function<void(Args...)> handler) { return Add(new Typed(std::move(handler))); }

  template <class Owner, class Method>
  Subscription Subscribe(Owner* owner, Method method) {
    return Subscribe([owner, method](Args... args) { (owner->*method)(args...); });
  }

  void Raise(Args... args) const {
    auto call = [&](Handler& handler) { static_cast<Typed&>(handler).Call(args...); };
    Visit([](Handler& handler, void* context) { (*static_cast<decltype(call)*>(context))(handler); }, &call);
  }

 private:
  struct Typed final : Handler {
    explicit Typed(std::function<void(Args...)> call) : Call(std::move(call)) {}
    std::function<void(Args...)> Call;
  };
};

}  // namespace tandemere::core
