/*
 * Keeps a frame's entities as versions, a bit table and one preallocated array per component type.
 * Create and Destroy change only versions and bits; component bytes count only where their bit is
 * set, and CopyFrom and Serialize go by those bits. Resize must run before a new index is touched.
 * A snapshot carries the entities first, because the components are checked against them.
 */
#include "platform/lockstep/ecs/EntityStore.h"

#include <bit>
#include <cstring>

#include "platform/lockstep/ecs/FramePrinter.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

// The counter is local to the function, so it is ready whichever source file's keys are
// initialised first.
int detail::NextTypeKey() {
  static int count = 0;
  return count++;
}

namespace {

constexpr size_t kCacheLine = 64;

/// The odd number of cache lines keeps the starts of the pools from competing for the same cache sets.
size_t PoolBytes(size_t stride, int capacity) { return ((stride * capacity / kCacheLine + 1) | 1) * kCacheLine; }

}  // namespace

EntityStore::EntityStore(const Schema& schema, int capacity)
    : schema_(schema),
      type_by_key_(schema.ComponentIdsByKey()),
      capacity_(capacity),
      columns_(kFlagCount + static_cast<int>(schema.Components().size())) {
  versions_.reserve(capacity);
  bits_.reserve(static_cast<size_t>((capacity + 63) / 64) * columns_);

  size_t total = 0;
  for (const ComponentType& type : schema.Components()) total += PoolBytes(type.Size, capacity);
  // The memory stays uninitialised, so a slot holds nothing usable until a component is written
  // there. With a stride of 16 and a capacity of 100, PoolBytes takes 1600 / 64 + 1 = 26 lines,
  // made odd as 27, which is 1728 bytes.
  memory_ = std::make_unique_for_overwrite<std::byte[]>(total);
  std::byte* next = memory_.get();
  for (const ComponentType& type : schema.Components()) {
    pools_.push_back({next, type.Size});
    next += PoolBytes(type.Size, capacity);
  }
}

void EntityStore::ThrowUnregistered() { throw core::InvalidOperationError("The component type is not registered"); }

void EntityStore::Resize(int end) {
  end_ = end;
  versions_.resize(end);
  // A row holds one word of each column, so growth appends zeroed rows and leaves the old ones in
  // place.
  bits_.resize(static_cast<size_t>(WordCount()) * columns_);
}

EntityRef EntityStore::Create() {
  static constexpr int kTaken[] = {kAlive, kRetired};
  int index = NextMatch(0, {}, kTaken);
  if (index < 0) {
    if (end_ == capacity_) throw core::InvalidOperationError("The frame has no room for another entity");
    index = end_;
    Resize(end_ + 1);
  }
  int32_t& version = versions_[index];
  // A new index goes from 0 to 1, a reused one from 3 to 4, and INT32_MAX starts again at 1. Zero
  // is never given out, since index 0 with version 0 would be None.
  version = version > 0 && version < INT32_MAX ? version + 1 : 1;
  Mark(kAlive, index, true);
  return At(index);
}

void EntityStore::Destroy(int index) {
  // Clears the other flags and all component bits but sets kRetired, so Create passes over the
  // index until that column is cleared. The version and the component bytes stay.
  for (int column = -kFlagCount; column < TypeCount(); ++column) Mark(column, index, column == kRetired);
}

void EntityStore::Mark(int column, int index, bool value) {
  uint64_t& word = Word(column, index / 64);
  const uint64_t bit = uint64_t{1} << index % 64;
  word = value ? word | bit : word & ~bit;
}

void EntityStore::ClearColumn(int column) {
  for (int word = 0; word < WordCount(); ++word) Word(column, word) = 0;
}

int EntityStore::Count(int column) const {
  int count = 0;
  for (int word = 0; word < WordCount(); ++word) count += std::popcount(Word(column, word));
  return count;
}

void EntityStore::CopyFrom(const EntityStore& other) {
  end_ = other.end_;
  versions_ = other.versions_;
  bits_ = other.bits_;
  for (int word = 0; word < WordCount(); ++word) {
    for (int type = 0; type < TypeCount(); ++type) {
      const uint64_t present = Word(type, word);
      if (present == 0) continue;
      // One block from the first to the last owner: copying the gaps is cheaper than stepping over them.
      const int skipped = std::countr_zero(present);
      const int first = word * 64 + skipped;
      // Owners at bits 3, 5 and 9 give 64 - 54 - 3 = 7 slots, from 3 to 9.
      const size_t count = 64 - std::countl_zero(present) - skipped;
      std::memcpy(Slot(type, first), other.Slot(type, first), count * pools_[type].Stride);
    }
  }
}

void EntityStore::Serialize(FrameSerializer& serializer) {
  SerializeEntities(serializer);
  for (int type = 0; type < TypeCount(); ++type) SerializeComponents(serializer, type);
}

void EntityStore::SerializeEntities(FrameSerializer& serializer) {
  const size_t end = serializer.Stream().SerializeCount(end_, 32);
  if (end > static_cast<size_t>(capacity_)) throw SerializationError("The snapshot has too many entities");
  Resize(static_cast<int>(end));
  for (int32_t& version : versions_) {
    serializer.Serialize(version);
    if (version <= 0) throw SerializationError("The snapshot has an entity without a version");
  }
  for (int word = 0; word < WordCount(); ++word) {
    // With 70 entities the second word has a width of 6.
    const int width = std::min(64, end_ - word * 64);
    serializer.Stream().SerializeBits(Word(kAlive, word), width);
    serializer.Stream().SerializeBits(Word(kRetired, word), width);
  }
}

void EntityStore::SerializeComponents(FrameSerializer& serializer, int type) {
  const ComponentType& description = schema_.Components()[type];
  for (int word = 0; word < WordCount(); ++word) {
    uint64_t& present = Word(type, word);
    bool any = present != 0;
    // A word without owners costs only this flag. A reader then keeps the word it has, which is
    // zero only because the store starts empty.
    serializer.Serialize(any);
    if (any) serializer.Serialize(present);
    if ((present & ~Word(kAlive, word)) != 0)
      throw SerializationError("The snapshot has a component without an entity");
    for (uint64_t left = present; left != 0; left &= left - 1) {
      void* const component = Slot(type, word * 64 + std::countr_zero(left));
      // The slot is raw memory until now, so the component is constructed before its fields are
      // read.
      if (serializer.IsReading()) description.Construct(component);
      description.Serialize(serializer, component);
    }
  }
  if (description.Singleton && Count(type) > 1) throw SerializationError("The snapshot repeats a singleton");
}

void EntityStore::Print(FramePrinter& printer) const {
  for (int index = 0; index < end_; ++index) {
    if (!Test(kAlive, index)) continue;
    printer.Begin(At(index).ToString());
    for (int type = 0; type < TypeCount(); ++type) {
      if (Test(type, index)) schema_.Components()[type].Print(printer, Slot(type, index));
    }
    printer.End();
  }
}

}  // namespace tandemere::lockstep
