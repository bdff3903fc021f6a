#pragma once

#include <new>
#include <type_traits>

#include "platform/lockstep/ecs/FrameHeap.h"

namespace tandemere::lockstep {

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
