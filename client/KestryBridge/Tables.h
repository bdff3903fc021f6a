#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace reflection {
struct Object;
}

// How the models read the tables of received buffers and write those of outgoing ones.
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

/// Collects the fields of one table of an outgoing buffer.
///
/// Strings, vectors and nested tables go into the buffer as they are given and the table itself comes last, as the
/// format demands, so a model may write its fields in any order.
class TableWriter {
 public:
  /// Writes the fields of one table.
  using Fill = std::function<void(TableWriter&)>;

  /// Where a finished table lies in the buffer.
  struct TableOffset {
    uint32_t Value;
  };

  /// A finished buffer, without a file identifier, whose root table `fill` writes.
  static std::vector<uint8_t> BuildRoot(const Fill& fill);

  // The type of `value` says how a field is written. Zero scalars and empty optionals leave the field absent; empty
  // texts and vectors are stored.
  void Write(FieldSlot field, bool value);
  void Write(FieldSlot field, int32_t value);
  void Write(FieldSlot field, float value);
  void Write(FieldSlot field, const std::string& value);
  void Write(FieldSlot field, const std::vector<uint8_t>& value);
  void Write(FieldSlot field, TableOffset table);
  void Write(FieldSlot field, const char* value) = delete;  // It would be taken for a bool.

  template <WireEnum T>
  void Write(FieldSlot field, T value) {
    WriteByte(field, static_cast<uint8_t>(value));
  }

  template <WireEnum T>
  void Write(FieldSlot field, const std::vector<T>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size());
    for (const T value : values) bytes.push_back(static_cast<uint8_t>(value));
    Write(field, bytes);
  }

  template <WireStruct T>
  void Write(FieldSlot field, const T& value) {
    WriteStruct(field, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
  }

  template <IToFlatBuffer T>
  void Write(FieldSlot field, const T& model) {
    Write(field, BuildTable(FillFrom(model)));
  }

  template <IToFlatBuffer T>
  void Write(FieldSlot field, const std::vector<T>& models) {
    std::vector<Fill> elements;
    elements.reserve(models.size());
    for (const T& model : models) elements.push_back(FillFrom(model));
    WriteTables(field, elements);
  }

  template <class T>
  void Write(FieldSlot field, const std::optional<T>& value) {
    if (value) Write(field, *value);
  }

  /// Writes a text that the schema requires. Throws when it is absent.
  void WriteRequired(FieldSlot field, const std::optional<std::string>& value);

  /// Writes a whole nested table, for a field to point at.
  TableOffset BuildTable(const Fill& fill);

  /// The model must outlive the result.
  template <IToFlatBuffer T>
  static Fill FillFrom(const T& model) {
    return [&model](TableWriter& table) { model.ToFlatBuffer(table); };
  }

 private:
  class Builder;

  explicit TableWriter(Builder& builder) : builder_(builder) {}

  template <class T>
  void AddScalar(FieldSlot field, T value);
  void AddOffset(FieldSlot field, uint32_t offset);
  void WriteByte(FieldSlot field, uint8_t value);
  void WriteStruct(FieldSlot field, std::span<const uint8_t> bytes);
  void WriteTables(FieldSlot field, std::span<const Fill> elements);

  Builder& builder_;
  std::vector<std::function<void(Builder&)>> fields_;
};

}  // namespace tandemere::client
