/*
 * Reads single fields from a received FlatBuffers message, checking offsets and lengths against
 * the buffer before using them. `Root` finds the first table, and `Table` and `Tables` make
 * further views over the same bytes, which the constructor verifies. Scalars and structs are read
 * in place inside the table, while texts, vectors and nested tables are reached through `Target`,
 * which follows a stored offset.
 */
#include "client/KestryBridge/Runtime/TableView.h"

#include <flatbuffers/table.h>

#include <bit>
#include <cstring>

#include "platform/core/Errors.h"

namespace tandemere::client {
namespace {

static_assert(std::endian::native == std::endian::little, "Structs are copied as they lie in the buffer");

using flatbuffers::uoffset_t;
using Buffer = std::span<const uint8_t>;

void Require(bool in_bounds) {
  if (!in_bounds) throw core::OutOfRangeError("An offset or a length points outside the message");
}

[[noreturn]] void ThrowAbsent(FieldSlot field) {
  throw core::OutOfRangeError("The message has no value for field " + std::to_string(field));
}

flatbuffers::Verifier VerifierOf(Buffer buffer) { return flatbuffers::Verifier(buffer.data(), buffer.size()); }

// Checks nothing: vtable lookups made through it rely on the constructor having verified the
// table's start.
const flatbuffers::Table& AsTable(const uint8_t* table) { return *reinterpret_cast<const flatbuffers::Table*>(table); }

/// Follows the offset stored at a position in the buffer.
const uint8_t* Follow(Buffer buffer, size_t position) {
  // Offsets count from where they are stored: 12 at position 20 leads to byte 32. `VerifyOffset`
  // returns 0 for one that is malformed or leaves the buffer.
  const uoffset_t offset = VerifierOf(buffer).VerifyOffset(position);
  Require(offset != 0);
  return buffer.data() + position + offset;
}

/// The storage of a vector's elements; empty for a null vector.
Buffer Elements(Buffer buffer, const uint8_t* vector, size_t element_size) {
  if (vector == nullptr) return {};
  // The check also bounds the count, so the product below can't overflow. A count of 3 with 4-byte
  // elements gives 12 bytes, starting after the count.
  Require(VerifierOf(buffer).VerifyVectorOrString(vector, element_size));
  return {vector + sizeof(uoffset_t), flatbuffers::ReadScalar<uoffset_t>(vector) * element_size};
}

}  // namespace

TableView::TableView(Buffer buffer, const uint8_t* table) : buffer_(buffer), table_(table) {
  Require(VerifierOf(buffer).VerifyTableStart(table));
}

TableView TableView::Root(Buffer buffer) {
  // Comes first because `Follow` builds a verifier, which merely asserts this limit.
  Require(buffer.size() < FLATBUFFERS_MAX_BUFFER_SIZE);
  return TableView(buffer, Follow(buffer, 0));
}

bool TableView::Has(FieldSlot field) const { return AsTable(table_).CheckField(field); }

TableView TableView::Table(FieldSlot field) const {
  const uint8_t* table = Target(field);
  if (table == nullptr) ThrowAbsent(field);
  return TableView(buffer_, table);
}

template <class T>
T TableView::Scalar(FieldSlot field) const {
  // An absent field passes this check, and `GetField` then returns 0.
  Require(AsTable(table_).VerifyField<T>(VerifierOf(buffer_), field, sizeof(T)));
  return AsTable(table_).GetField<T>(field, 0);
}

void TableView::Read(FieldSlot field, bool& value) const { value = Byte(field) != 0; }

void TableView::Read(FieldSlot field, int32_t& value) const { value = Scalar<int32_t>(field); }

void TableView::Read(FieldSlot field, float& value) const { value = Scalar<float>(field); }

void TableView::Read(FieldSlot field, std::optional<std::string>& value) const {
  value.reset();
  // A field that is present but empty goes on to give an empty text, not `nullopt`.
  if (!Has(field)) return;
  const Buffer text = Bytes(field);
  value.emplace(text.begin(), text.end());
}

void TableView::Read(FieldSlot field, std::vector<uint8_t>& value) const {
  const Buffer bytes = Bytes(field);
  value.assign(bytes.begin(), bytes.end());
}

uint8_t TableView::Byte(FieldSlot field) const { return Scalar<uint8_t>(field); }

Buffer TableView::Bytes(FieldSlot field) const { return Elements(buffer_, Target(field), 1); }

std::vector<TableView> TableView::Tables(FieldSlot field) const {
  const Buffer offsets = Elements(buffer_, Target(field), sizeof(uoffset_t));
  std::vector<TableView> tables;
  for (size_t at = 0; at < offsets.size(); at += sizeof(uoffset_t)) {
    // An element's offset counts from that element, so its own position is needed, not the
    // vector's.
    const auto position = static_cast<size_t>(&offsets[at] - buffer_.data());
    tables.push_back(TableView(buffer_, Follow(buffer_, position)));
  }
  return tables;
}

void TableView::CopyStruct(FieldSlot field, void* destination, size_t size) const {
  const flatbuffers::voffset_t offset = AsTable(table_).GetOptionalFieldOffset(field);
  if (offset == 0) ThrowAbsent(field);
  // Structs lie inside the table, so the vtable's offset leads to the bytes themselves and
  // `Follow` isn't needed.
  Require(VerifierOf(buffer_).VerifyFieldStruct(table_, offset, size, alignof(float)));
  std::memcpy(destination, table_ + offset, size);
}

const uint8_t* TableView::Target(FieldSlot field) const {
  const flatbuffers::voffset_t offset = AsTable(table_).GetOptionalFieldOffset(field);
  if (offset == 0) return nullptr;
  return Follow(buffer_, static_cast<size_t>(table_ - buffer_.data()) + offset);
}

}  // namespace tandemere::client
