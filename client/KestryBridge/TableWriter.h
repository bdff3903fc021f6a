#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/WireTypes.h"

namespace tandemere::client {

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
