#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace tandemere::client {

class TableView;
class TableWriter;

/// Names a field by its offset in the vtable: one of the `VT_` constants of the generated code.
using FieldSlot = uint16_t;

/// A model that fills itself from its table.
template <class T>
concept IFromFlatbuffer = std::default_initializable<T> && requires(T model, const TableView& table) {
  model.FromFlatBuffer(table);
};

/// A model that writes the fields of its table.
template <class T>
concept IToFlatBuffer = requires(const T model, TableWriter& table) {
  model.ToFlatBuffer(table);
};

/// An enum or a union tag; each is one byte on the wire.
template <class T>
concept WireEnum = std::is_enum_v<T> && sizeof(T) == 1;

/// A record of floats that is laid out like its schema struct and stored inline.
template <class T>
concept WireStruct = T::kIsWireStruct && std::is_trivially_copyable_v<T> && alignof(T) == alignof(float);

}  // namespace tandemere::client
