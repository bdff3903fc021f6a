/*
 * Hands out blocks from one fixed region of memory and tracks each array in a table entry that its
 * handle points to. New blocks come from the end of the used part, and freed ones wait in a linked
 * list per size class, threaded through the blocks themselves. Positions are offsets and not
 * addresses, so a copied heap works with the same handles. Collections are serialized here as
 * well, by their elements.
 */
#include "platform/lockstep/ecs/FrameHeap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/lockstep/ecs/FrameSerializer.h"

namespace tandemere::lockstep {
namespace {

constexpr size_t kSmallestBlock = 16;

/// A handle is the array's index plus one below a serial number.
constexpr int kIndexBits = 18;
constexpr uint32_t kIndexMask = (1U << kIndexBits) - 1;

// For none, 0 - 1 wraps to the largest `uint32_t`, which lies past the end of the table, so
// `IsLive` needs no separate test for it.
uint32_t IndexOf(uint32_t handle) { return (handle & kIndexMask) - 1; }

// Rounds up to a power of two and returns the exponent: 96 bytes need a block of 128, class 7, and
// 5 bytes get the smallest, class 4.
int SizeClassFor(size_t bytes) { return std::countr_zero(std::bit_ceil(std::max(bytes, kSmallestBlock))); }

[[noreturn]] void ThrowFull() { throw core::InvalidOperationError("The frame heap is full"); }

}  // namespace

FrameHeap::FrameHeap() : memory_(std::make_unique_for_overwrite<std::byte[]>(size_t{1} << kLargestSizeClass)) {
  free_blocks_.fill(kNoBlock);
}

bool FrameHeap::IsLive(uint32_t handle) const {
  return IndexOf(handle) < arrays_.size() && arrays_[IndexOf(handle)].Handle == handle;
}

int FrameHeap::LiveCount() const { return static_cast<int>(arrays_.size() - free_arrays_.size()); }

const FrameHeap::Array& FrameHeap::Find(uint32_t handle) const {
  if (!IsLive(handle)) throw core::InvalidOperationError("The collection is not allocated");
  return arrays_[IndexOf(handle)];
}

FrameHeap::Array& FrameHeap::Find(uint32_t handle) { return const_cast<Array&>(std::as_const(*this).Find(handle)); }

// Reuses the block of this class that was freed last, or else extends the used part. Blocks are
// neither split nor merged. As every size is a multiple of 16, so is every offset, which elements
// aligned to 16 bytes need.
uint32_t FrameHeap::TakeBlock(int sizeClass) {
  if (sizeClass > kLargestSizeClass) ThrowFull();
  uint32_t& firstFree = free_blocks_[sizeClass];
  if (const uint32_t offset = firstFree; offset != kNoBlock) {
    std::memcpy(&firstFree, memory_.get() + offset, sizeof firstFree);
    return offset;
  }
  const uint32_t end = used_ + (1U << sizeClass);
  if (end > 1U << kLargestSizeClass) ThrowFull();
  return std::exchange(used_, end);
}

// Overwrites the first four bytes of the block with the link, so its contents must have been
// copied out before.
void FrameHeap::ReturnBlock(uint32_t offset, int sizeClass) {
  std::memcpy(memory_.get() + offset, &free_blocks_[sizeClass], sizeof(uint32_t));
  free_blocks_[sizeClass] = offset;
}

uint32_t FrameHeap::Allocate(size_t elementSize, size_t capacity) {
  if (free_arrays_.empty()) {
    if (arrays_.size() == kIndexMask) ThrowFull();
    free_arrays_.push_back(static_cast<uint32_t>(arrays_.size()));
    arrays_.emplace_back();
  }
  const int sizeClass = SizeClassFor(elementSize * std::max<size_t>(capacity, 1));
  // Taken before the entry leaves the free list, so that a full heap throws without losing the
  // entry.
  const uint32_t offset = TakeBlock(sizeClass);
  const uint32_t index = free_arrays_.back();
  free_arrays_.pop_back();
  // With serial 3 and index 0, the handle is 3 * 262144 + 1 = 786433.
  arrays_[index] = {.Handle = ++serial_ << kIndexBits | (index + 1),
                    .Offset = offset,
                    .ElementSize = static_cast<uint16_t>(elementSize),
                    .SizeClass = static_cast<uint8_t>(sizeClass)};
  return arrays_[index].Handle;
}

void FrameHeap::Free(uint32_t handle) {
  if (!IsLive(handle)) return;
  Array& array = Find(handle);
  ReturnBlock(array.Offset, array.SizeClass);
  array = {};
  free_arrays_.push_back(IndexOf(handle));
}

void* FrameHeap::At(uint32_t handle, size_t index) const {
  const Array& array = Find(handle);
  if (index >= array.Count) throw core::OutOfRangeError("The index is past the end of the collection");
  return memory_.get() + array.Offset + index * array.ElementSize;
}

// With elements of 12 bytes, a block of 128 holds ten; the eleventh would need 132, so the array
// moves to a block of 256. Pointers into the old block are then stale.
void* FrameHeap::Append(uint32_t handle) {
  Array& array = Find(handle);
  const size_t size = size_t{array.Count} * array.ElementSize;
  if (size + array.ElementSize > size_t{1} << array.SizeClass) {
    const uint32_t larger = TakeBlock(array.SizeClass + 1);
    std::memcpy(memory_.get() + larger, memory_.get() + array.Offset, size);
    ReturnBlock(array.Offset, array.SizeClass++);
    array.Offset = larger;
  }
  ++array.Count;
  return memory_.get() + array.Offset + size;
}

void FrameHeap::RemoveAt(uint32_t handle, size_t index) {
  auto* const gap = static_cast<std::byte*>(At(handle, index));
  Array& array = Find(handle);
  --array.Count;
  // `Count` is already lowered, so this moves just the elements behind the gap: removing index 1
  // of 4 moves 3 - 1 = 2.
  std::memmove(gap, gap + array.ElementSize, (array.Count - index) * array.ElementSize);
}

void FrameHeap::CopyFrom(const FrameHeap& other) {
  // Free blocks lie below `used_` too, so their links come along and match the copied list heads.
  std::memcpy(memory_.get(), other.memory_.get(), other.used_);
  used_ = other.used_;
  serial_ = other.serial_;
  free_blocks_ = other.free_blocks_;
  arrays_ = other.arrays_;
  free_arrays_ = other.free_arrays_;
}

void FrameSerializer::SerializeCollection(uint32_t& handle, size_t elementSize, ElementSerializer serialize) {
  FrameHeap& heap = core::Require(heap_, "frame heap");
  const bool reading = IsReading();
  bool allocated = !reading && heap.IsLive(handle);
  stream_.Serialize(allocated);
  if (reading) handle = 0;
  if (!allocated) return;

  const size_t count = stream_.SerializeCount(reading ? 0 : heap.Count(handle), 1);
  if (reading) handle = heap.Allocate(elementSize, count);
  for (size_t index = 0; index < count; ++index) {
    // The place stays put even if `serialize` allocates other collections, since only growth of
    // this array moves it.
    serialize(*this, reading ? heap.Append(handle) : heap.At(handle, index));
  }
}

}  // namespace tandemere::lockstep
