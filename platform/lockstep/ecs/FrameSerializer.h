#pragma once

#include <new>

#include "platform/lockstep/ecs/BitStream.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

/// Writes or reads simulation values field by field, so that padding never reaches a snapshot or a checksum. A record
/// goes in the order of its field list, and a collection as its elements.
class FrameSerializer {
 public:
  /// Without a heap it serves values that hold no collections.
  explicit FrameSerializer(BitStream& stream, FrameHeap* heap = nullptr) : stream_(stream), heap_(heap) {}

  BitStream& Stream() const { return stream_; }
  bool IsReading() const { return stream_.IsReading(); }

  template <class... Values>
  void Serialize(Values&... values) {
    (SerializeOne(values), ...);
  }

 private:
  using ElementSerializer = void (*)(FrameSerializer&, void* element);

  template <class T>
  void SerializeOne(T& value) {
    if constexpr (requires { value.Serialize(*this); }) {
      value.Serialize(*this);
    } else if constexpr (Record<T>) {
      value.VisitFields([this](auto&... fields) { this->Serialize(fields...); });
    } else if constexpr (requires { value.Serialize(stream_); }) {
      value.Serialize(stream_);
    } else if constexpr (PlainValue<T>) {
      static_assert(std::has_unique_object_representations_v<T>);
      stream_.SerializeBytes(&value, sizeof value);
    } else if constexpr (kIsFixedArray<T>) {
      for (auto& element : value) SerializeOne(element);
    } else {
      stream_.Serialize(value);
    }
  }

  template <class Collection>
  void SerializeOne(FrameHeapRef<Collection>& ref) {
    using Element = typename Collection::Element;
    SerializeCollection(ref.Raw, sizeof(Element), [](FrameSerializer& serializer, void* element) {
      serializer.SerializeOne(serializer.IsReading() ? *new (element) Element{} : *static_cast<Element*>(element));
    });
  }

  void SerializeCollection(uint32_t& handle, size_t elementSize, ElementSerializer serialize);

  BitStream& stream_;
  FrameHeap* heap_;
};

namespace BitStreamExtensions {

/// Writes or reads the fields of a command: numbers, enumerations, texts, vectors, asset references and records.
template <class... Values>
void Serialize(BitStream& stream, Values&... values) {
  FrameSerializer(stream).Serialize(values...);
}

}  // namespace BitStreamExtensions
}  // namespace tandemere::lockstep
