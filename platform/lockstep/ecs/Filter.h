#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lockstep/ecs/EntityStore.h"
#include "platform/lockstep/ecs/TypeKey.h"

namespace tandemere::lockstep {

/// The entities that have all of `Components`, in index order: `for (auto [entity, a, b] : frame.Filter<A, B>())`.
/// Each step looks at the frame as it is then, so the loop may add, remove, create and destroy freely.
template <class... Components>
class ComponentFilter {
 public:
  struct Sentinel {};

  class Iterator {
   public:
    explicit Iterator(const ComponentFilter& filter) : filter_(filter), index_(filter.Next(0)) {}

    std::tuple<EntityRef, Components&...> operator*() const {
      return filter_.Row(index_, std::index_sequence_for<Components...>{});
    }
    void operator++() { index_ = filter_.Next(index_ + 1); }
    bool operator==(Sentinel) const { return index_ < 0; }

   private:
    const ComponentFilter& filter_;
    int index_;
  };

  explicit ComponentFilter(const EntityStore& store)
      : store_(store), with_{store.TypeOf(kTypeKey<std::remove_const_t<Components>>)..., EntityStore::kAlive} {}

  /// Leaves out the entities that have any of `Excluded`.
  template <class... Excluded>
  ComponentFilter Without() const {
    ComponentFilter narrowed = *this;
    (narrowed.Exclude(store_.TypeOf(kTypeKey<Excluded>)), ...);
    return narrowed;
  }
  /// Leaves out the entities that this predicted frame doesn't simulate.
  ComponentFilter SkipCulled() const {
    ComponentFilter narrowed = *this;
    narrowed.Exclude(EntityStore::kCulled);
    return narrowed;
  }

  Iterator begin() const { return Iterator(*this); }
  Sentinel end() const { return {}; }

 private:
  static constexpr size_t kMaxExclusions = 8;

  void Exclude(int column) { without_.at(excluded_++) = column; }
  int Next(int from) const { return store_.NextMatch(from, with_, {without_.data(), excluded_}); }

  template <size_t... I>
  std::tuple<EntityRef, Components&...> Row(int index, std::index_sequence<I...>) const {
    return {store_.At(index), *static_cast<Components*>(store_.Slot(with_[I], index))...};
  }

  const EntityStore& store_;
  std::array<int, sizeof...(Components) + 1> with_;
  std::array<int, kMaxExclusions> without_{};
  size_t excluded_ = 0;
};

}  // namespace tandemere::lockstep
