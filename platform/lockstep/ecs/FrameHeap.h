#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace tandemere::lockstep {

/// Names a `FrameList` or `FrameHashSet` in a frame's heap; zero is none. Its raw value differs between devices, since
/// snapshots carry the elements and not the handle, so no rule may depend on it.
template <class Collection>
struct FrameHeapRef {
  uint32_t Raw = 0;

  constexpr bool IsValid() const { return Raw != 0; }
  constexpr bool operator==(const FrameHeapRef&) const = default;
};

/// The growable arrays of one frame, all inside one block of memory that is copied whole. An array moves only when it
/// grows itself. Using a handle that is none or freed throws.
class FrameHeap {
 public:
  FrameHeap();

  /// A new, empty array.
  uint32_t Allocate(size_t elementSize, size_t capacity);
  /// Does nothing for a handle that is none or already freed.
  void Free(uint32_t handle);
  bool IsLive(uint32_t handle) const;
  int LiveCount() const;

  size_t Count(uint32_t handle) const { return Find(handle).Count; }
  void* Data(uint32_t handle) const { return memory_.get() + Find(handle).Offset; }
  /// Throws for an index past the end.
  void* At(uint32_t handle, size_t index) const;
  /// Makes room for one more element and returns its uninitialised place.
  void* Append(uint32_t handle);
  /// Closes the gap, keeping the order.
  void RemoveAt(uint32_t handle, size_t index);
  void Clear(uint32_t handle) { Find(handle).Count = 0; }

  /// The elements behind a handle; none reads as empty.
  template <class Collection>
  std::span<const typename Collection::Element> Elements(FrameHeapRef<Collection> ref) const {
    if (!IsLive(ref.Raw)) return {};
    return {static_cast<const typename Collection::Element*>(Data(ref.Raw)), Count(ref.Raw)};
  }

  void CopyFrom(const FrameHeap& other);

 private:
  /// Blocks are powers of two in size; a size class is the exponent.
  static constexpr int kLargestSizeClass = 24;
  static constexpr uint32_t kNoBlock = UINT32_MAX;

  struct Array {
    /// Zero while the entry is free.
    uint32_t Handle = 0;
    uint32_t Offset = 0;
    uint32_t Count = 0;
    uint16_t ElementSize = 0;
    uint8_t SizeClass = 0;
  };

  const Array& Find(uint32_t handle) const;
  Array& Find(uint32_t handle);
  uint32_t TakeBlock(int sizeClass);
  void ReturnBlock(uint32_t offset, int sizeClass);

  std::unique_ptr<std::byte[]> memory_;
  uint32_t used_ = 0;
  /// Goes into each new handle, so that a stale copy of an earlier one doesn't match.
  uint32_t serial_ = 0;
  /// The first free block of each size class; a free block starts with the offset of the next.
  std::array<uint32_t, kLargestSizeClass + 1> free_blocks_;
  std::vector<Array> arrays_;
  std::vector<uint32_t> free_arrays_;
};

/// What lists and sets share: a view of one array of the frame heap, in insertion order. A loop over it may append;
/// references to elements last until the same collection next grows or shrinks.
template <class T>
class FrameCollection {
 public:
  using Element = T;

  struct Sentinel {};

  struct Iterator {
    const FrameCollection& Collection;
    int Index;

    T& operator*() const { return Collection[Index]; }
    void operator++() { ++Index; }
    bool operator==(Sentinel) const { return Index >= Collection.Count(); }
  };

  FrameCollection(FrameHeap& heap, uint32_t handle) : heap_(&heap), handle_(handle) {}

  int Count() const { return static_cast<int>(heap_->Count(handle_)); }
  bool IsEmpty() const { return Count() == 0; }
  T& operator[](int index) const { return *static_cast<T*>(heap_->At(handle_, index)); }
  /// The position of the first element equal to `value`, or -1.
  int IndexOf(const T& value) const {
    const T* const elements = static_cast<const T*>(heap_->Data(handle_));
    for (int index = 0, count = Count(); index < count; ++index) {
      if (elements[index] == value) return index;
    }
    return -1;
  }
  bool Contains(const T& value) const { return IndexOf(value) >= 0; }

  void RemoveAt(int index) const { heap_->RemoveAt(handle_, index); }
  bool Remove(const T& value) const {
    const int index = IndexOf(value);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  void Clear() const { heap_->Clear(handle_); }

  Iterator begin() const { return {*this, 0}; }
  Sentinel end() const { return {}; }

 protected:
  /// By value, since `value` may be an element of this very collection.
  T& Append(T value) const {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);
    return *new (heap_->Append(handle_)) T(value);
  }

 private:
  FrameHeap* heap_;
  uint32_t handle_;
};

/// A list in the frame heap.
template <class T>
class FrameList : public FrameCollection<T> {
 public:
  using FrameCollection<T>::FrameCollection;

  T& Add(const T& value) const { return this->Append(value); }
};

/// A set in the frame heap; `T`'s own `==` decides what is a duplicate. The sets of a frame are small, so it is
/// searched from end to end, which also gives it an order that survives rollback and snapshots.
template <class T>
class FrameHashSet : public FrameCollection<T> {
 public:
  using FrameCollection<T>::FrameCollection;

  /// False, and no change, when an equal element is already there.
  bool Add(const T& value) const {
    if (this->Contains(value)) return false;
    this->Append(value);
    return true;
  }
};

}  // namespace tandemere::lockstep
