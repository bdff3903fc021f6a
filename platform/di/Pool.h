#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Handle.h"

namespace tandemere::di {

/// Lends out objects that are costly to make. It makes more when it runs out, and never lends one that was destroyed.
/// `Args` are what Spawn passes on to SetUp.
template <class T, class... Args>
class Pool {
 public:
  virtual ~Pool() = default;

  /// Makes `initial` items now; from then on, items returned beyond `retained` idle ones are discarded.
  void Reserve(size_t initial, size_t retained = std::numeric_limits<size_t>::max()) {
    retained_ = retained;
    while (idle_.size() < initial) idle_.push_back(&Create());
  }

  T& Spawn(Args... args) {
    std::erase_if(idle_, [](const core::Handle<T>& item) { return !item; });
    T& item = idle_.empty() ? Create() : *idle_.back();
    if (!idle_.empty()) idle_.pop_back();
    Lend(item);
    SetUp(item, args...);
    return item;
  }

  void Despawn(T& item) {
    if (std::ranges::find(idle_, &item, &core::Handle<T>::Get) != idle_.end()) {
      throw core::InvalidOperationError("The item has already been returned to its pool.");
    }
    CleanUp(item);
    if (idle_.size() >= retained_) return Discard(item);
    Shelve(item);
    idle_.push_back(&item);
  }

  size_t IdleCount() const { return idle_.size(); }

 protected:
  // For the pool of one kind of item.
  virtual void SetUp(T&, Args...) {}
  virtual void CleanUp(T&) {}

  // For the layer that knows how items are made and stored.
  virtual T& Create() = 0;
  virtual void Discard(T& item) = 0;
  virtual void Lend(T&) {}
  virtual void Shelve(T&) {}

 private:
  std::vector<core::Handle<T>> idle_;
  size_t retained_ = std::numeric_limits<size_t>::max();
};

}  // namespace tandemere::di
