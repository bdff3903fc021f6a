#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::lockstep {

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

}  // namespace tandemere::lockstep
