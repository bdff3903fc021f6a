#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/WireTypes.h"

namespace reflection {
struct Object;
}

namespace tandemere::client {

/// A bounds-checked view of one table in a received buffer, which must outlive it.
///
/// The generated accessors check no bounds, and the generated verifier is both too strict for this protocol (readers
/// accept a missing required field) and too lax (some unions are read whatever their tag says). So each field is
/// verified here when it is read, as the type it is read as. Every failure is a `core::OutOfRangeError`, and one for a
/// missing value names the field as the schema does.
class TableView {
 public:
  /// The root table of a buffer.
  static TableView Root(std::span<const uint8_t> buffer);

  bool Has(FieldSlot field) const;

  /// The nested table or union value. Throws when it is absent.
  TableView Table(FieldSlot field) const;

  // The type of `value` says how a field is read. Absent scalars are zero and absent vectors empty; an absent table or
  // struct throws, unless it is read into an optional.
  void Read(FieldSlot field, bool& value) const;
  void Read(FieldSlot field, int32_t& value) const;
  void Read(FieldSlot field, float& value) const;
  void Read(FieldSlot field, std::optional<std::string>& value) const;
  void Read(FieldSlot field, std::vector<uint8_t>& value) const;

  template <WireEnum T>
  void Read(FieldSlot field, T& value) const {
    value = static_cast<T>(Byte(field));
  }

  template <WireEnum T>
  void Read(FieldSlot field, std::vector<T>& values) const {
    values.clear();
    for (const uint8_t byte : Bytes(field)) values.push_back(static_cast<T>(byte));
  }

  template <WireStruct T>
  void Read(FieldSlot field, T& value) const {
    CopyStruct(field, &value, sizeof value);
  }

  template <IFromFlatbuffer T>
  void Read(FieldSlot field, T& model) const {
    model.FromFlatBuffer(Table(field));
  }

  template <IFromFlatbuffer T>
  void Read(FieldSlot field, std::vector<T>& models) const {
    models.clear();
    for (const TableView& element : Tables(field)) models.emplace_back().FromFlatBuffer(element);
  }

  template <class T>
  void Read(FieldSlot field, std::optional<T>& value) const {
    value.reset();
    if (Has(field)) Read(field, value.emplace());
  }

  /// `Read` into a new value.
  template <class T>
  T Get(FieldSlot field) const {
    T value{};
    Read(field, value);
    return value;
  }

 private:
  TableView(std::span<const uint8_t> buffer, const uint8_t* table, const reflection::Object* type);

  template <class T>
  T Scalar(FieldSlot field) const;
  uint8_t Byte(FieldSlot field) const;
  std::span<const uint8_t> Bytes(FieldSlot field) const;
  std::vector<TableView> Tables(FieldSlot field) const;
  void CopyStruct(FieldSlot field, void* destination, size_t size) const;
  /// What an offset field points at, or null when it is absent.
  const uint8_t* Target(FieldSlot field) const;

  /// The type of the table that a field points at, when the schema knows it.
  const reflection::Object* TypeOf(FieldSlot field) const;
  [[noreturn]] void ThrowAbsent(FieldSlot field) const;

  std::span<const uint8_t> buffer_;
  const uint8_t* table_;
  /// The schema's description of this table, or null where a union's tag doesn't say.
  const reflection::Object* type_;
};

}  // namespace tandemere::client
