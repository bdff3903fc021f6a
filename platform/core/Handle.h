#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

#include "platform/core/Errors.h"

namespace tandemere::core {

/// A counted reference to the flag that says whether a Trackable still lives. For one thread.
class Liveness {
 public:
  Liveness() = default;
  Liveness(const Liveness& other) : flag_(other.flag_) {
    if (flag_) ++flag_->References;
  }
  Liveness(Liveness&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
  Liveness& operator=(Liveness other) noexcept {
    std::swap(flag_, other.flag_);
    return *this;
  }
  ~Liveness() {
    if (flag_) Release();
  }

  bool IsAlive() const { return flag_ && flag_->Alive; }

 private:
  friend class Trackable;
  struct Flag {
    int References = 1;
    bool Alive = true;
  };
  void Release() {
    if (--flag_->References == 0) delete flag_;
  }

  Flag* flag_ = nullptr;
};

/// Base of everything that a Handle can point to.
class Trackable {
 public:
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

  const Liveness& Life() const { return life_; }

 protected:
  Trackable() { life_.flag_ = new Liveness::Flag; }
  ~Trackable() { ExpireHandles(); }

  /// Empties every handle now, for an object that counts as destroyed before its memory is freed.
  void ExpireHandles() { life_.flag_->Alive = false; }

 private:
  Liveness life_;
};

[[noreturn]] inline void ThrowEmptyHandle() {
  throw InvalidOperationError("The object is missing or has been destroyed.");
}

/// A weak pointer that reads as null once its target is destroyed. Dereferencing an empty handle throws.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target), life_(target ? target->Life() : Liveness()) {}
  /// For a target that is an interface or a part of the trackable `owner`.
  Handle(T* target, const Trackable& owner) : target_(target), life_(owner.Life()) {}
  template <std::derived_from<T> U>
  Handle(const Handle<U>& other) : target_(other.Get()), life_(other.life_) {}

  T* Get() const { return life_.IsAlive() ? target_ : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const {
    if (!life_.IsAlive()) ThrowEmptyHandle();
    return target_;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { *this = Handle(); }

 private:
  template <class>
  friend class Handle;

  T* target_ = nullptr;
  Liveness life_;
};

}  // namespace tandemere::core
