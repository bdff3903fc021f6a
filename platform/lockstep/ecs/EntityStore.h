#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::lockstep {

namespace detail {
int NextTypeKey();
}

/// A small number for `T`, which may be incomplete, for indexing tables by type. Keys are handed out while the program
/// starts and differ between builds, so they never enter a frame.
template <class T>
inline const int kTypeKey = detail::NextTypeKey();

class FramePrinter;
class FrameSerializer;
class Schema;

/// The entities and components of one frame, without the signals that `Frame` raises around them.
///
/// Each component type has one array indexed by entity index, so a component never moves, and one bit for each entity
/// that says whether it has the component. Everything is visited in index order and the lowest free index is always
/// taken, so no order depends on a device's history. The arrays are reserved at full capacity but only touched, and
/// only copied, where bits are set.
class EntityStore {
 public:
  /// Columns of the bit table that are not component types; those are numbered from 0.
  enum Flag : int {
    kAlive = -1,
    /// Destroyed during this tick. The index is held back, so that references into its components stay harmless.
    kRetired = -2,
    kDestroyPending = -3,
    kCulled = -4,
  };

  EntityStore(const Schema& schema, int capacity);

  /// The component type registered under a `kTypeKey`; throws if there is none.
  int TypeOf(int key) const {
    if (static_cast<size_t>(key) >= type_by_key_.size() || type_by_key_[key] < 0) ThrowUnregistered();
    return type_by_key_[key];
  }

  bool Exists(EntityRef entity) const {
    return entity.Index >= 0 && entity.Index < end_ && versions_[entity.Index] == entity.Version &&
           Test(kAlive, entity.Index);
  }
  EntityRef At(int index) const { return {index, versions_[index]}; }
  /// Throws when the frame is full.
  EntityRef Create();
  /// Drops the entity with all its components.
  void Destroy(int index);

  bool Test(int column, int index) const { return (Word(column, index / 64) >> index % 64 & 1) != 0; }
  void Mark(int column, int index, bool value);
  void ClearColumn(int column);
  int Count(int column) const;
  /// The first index from `from` on that has all of `with` and none of `without`, or -1. Inline, because every
  /// system calls it for every entity it visits, and a filter's columns are then known to the compiler.
  int NextMatch(int from, std::span<const int> with, std::span<const int> without) const {
    uint64_t candidates = ~uint64_t{0} << from % 64;
    for (int word = from / 64; word < WordCount(); ++word) {
      const uint64_t* const row = &bits_[static_cast<size_t>(word) * columns_ + kFlagCount];
      for (const int column : with) candidates &= row[column];
      for (const int column : without) candidates &= ~row[column];
      if (candidates != 0) {
        const int index = word * 64 + std::countr_zero(candidates);
        return index < end_ ? index : -1;
      }
      candidates = ~uint64_t{0};
    }
    return -1;
  }

  /// Where the component lies, whether or not the entity has it.
  void* Slot(int type, int index) const { return pools_[type].Data + pools_[type].Stride * index; }
  void* Find(int type, EntityRef entity) const {
    return Exists(entity) && Test(type, entity.Index) ? Slot(type, entity.Index) : nullptr;
  }

  void CopyFrom(const EntityStore& other);
  /// Reads only into a store that is still empty.
  void Serialize(FrameSerializer& serializer);
  void Print(FramePrinter& printer) const;

 private:
  static constexpr int kFlagCount = 4;

  struct Pool {
    std::byte* Data;
    size_t Stride;
  };

  [[noreturn]] static void ThrowUnregistered();

  uint64_t Word(int column, int word) const { return bits_[word * columns_ + kFlagCount + column]; }
  uint64_t& Word(int column, int word) { return bits_[word * columns_ + kFlagCount + column]; }
  int WordCount() const { return (end_ + 63) / 64; }
  int TypeCount() const { return columns_ - kFlagCount; }
  void Resize(int end);
  void SerializeEntities(FrameSerializer& serializer);
  void SerializeComponents(FrameSerializer& serializer, int type);

  const Schema& schema_;
  std::span<const int> type_by_key_;
  int capacity_;
  int columns_;
  /// One past the highest index ever used.
  int end_ = 0;
  std::vector<int32_t> versions_;
  /// For each run of 64 entities, one word for each column.
  std::vector<uint64_t> bits_;
  std::unique_ptr<std::byte[]> memory_;
  std::vector<Pool> pools_;
};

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
