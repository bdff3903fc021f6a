/*
 * Reads received FlatBuffers messages and builds outgoing ones. A `TableView` starts at `Root`,
 * and nested views carry the same buffer plus the schema type that `TypeOf` finds for them; bounds
 * checks don't depend on that type, so a null one costs only detail in error texts. A
 * `TableWriter` puts texts, vectors and nested tables into the shared builder at once, while the
 * fields of the table itself wait in a queue until `BuildTable` replays it.
 */
#include "client/KestryBridge/Tables.h"

#include <flatbuffers/flatbuffer_builder.h>
#include <flatbuffers/reflection.h>
#include <flatbuffers/table.h>

#include <bit>
#include <cstring>

#include "platform/core/Errors.h"
#include "schemas/envelope_bfbs_generated.h"

namespace tandemere::client {
namespace {

// Scalars are converted by the library's own reads, but `CopyStruct` uses a plain `memcpy`.
static_assert(std::endian::native == std::endian::little, "Structs are copied as they lie in the buffer");

using flatbuffers::uoffset_t;
using Buffer = std::span<const uint8_t>;

void Require(bool in_bounds) {
  if (!in_bounds) throw core::OutOfRangeError("An offset or a length points outside the message");
}

/// Every table of the protocol, as the schemas describe it.
const reflection::Schema& Protocol() {
  // Generated static data, so the type pointers that views keep stay valid for the whole run.
  static const reflection::Schema& schema = *reflection::GetSchema(v1::MessageEnvelopeBinarySchema::data());
  return schema;
}

const reflection::Field* FieldOf(const reflection::Object* type, FieldSlot field) {
  if (type == nullptr) return nullptr;
  // A linear search, as the schema sorts fields by name, not by slot. Slots start at 4 and go up
  // by 2, so the field with id 2 is found at 8.
  for (const reflection::Field* candidate : *type->fields()) {
    if (candidate->offset() == field) return candidate;
  }
  return nullptr;
}

const reflection::Object* ObjectAt(int32_t index) {
  const auto* objects = Protocol().objects();
  // Types that name no object have index -1, which gives null here.
  return index >= 0 && static_cast<uint32_t>(index) < objects->size() ? objects->Get(index) : nullptr;
}

flatbuffers::Verifier VerifierOf(Buffer buffer) { return flatbuffers::Verifier(buffer.data(), buffer.size()); }

const flatbuffers::Table& AsTable(const uint8_t* table) { return *reinterpret_cast<const flatbuffers::Table*>(table); }

/// Follows the offset stored at a position in the buffer.
const uint8_t* Follow(Buffer buffer, size_t position) {
  // An offset of 8 stored at position 16 leads to byte 24. A malformed one comes back as 0, so one
  // test covers both that and a stored 0.
  const uoffset_t offset = VerifierOf(buffer).VerifyOffset(position);
  Require(offset != 0);
  return buffer.data() + position + offset;
}

/// The storage of a vector's elements; empty for a null vector.
Buffer Elements(Buffer buffer, const uint8_t* vector, size_t element_size) {
  if (vector == nullptr) return {};
  // Limits the count as well as the extent, so the multiplication can't overflow.
  Require(VerifierOf(buffer).VerifyVectorOrString(vector, element_size));
  return {vector + sizeof(uoffset_t), flatbuffers::ReadScalar<uoffset_t>(vector) * element_size};
}

}  // namespace

TableView::TableView(Buffer buffer, const uint8_t* table, const reflection::Object* type)
    : buffer_(buffer), table_(table), type_(type) {
  // Covers the table's start and its vtable, on which later field lookups rely; the fields
  // themselves are checked when read.
  Require(VerifierOf(buffer).VerifyTableStart(table));
}

TableView TableView::Root(Buffer buffer) {
  // Must precede `Follow`, whose verifier merely asserts this limit.
  Require(buffer.size() < FLATBUFFERS_MAX_BUFFER_SIZE);
  return TableView(buffer, Follow(buffer, 0), Protocol().root_table());
}

// Looks only at the vtable: a slot beyond its end, as when the sender has an older schema, counts
// as absent. The field's contents aren't checked.
bool TableView::Has(FieldSlot field) const { return AsTable(table_).CheckField(field); }

TableView TableView::Table(FieldSlot field) const {
  const uint8_t* table = Target(field);
  if (table == nullptr) ThrowAbsent(field);
  return TableView(buffer_, table, TypeOf(field));
}

const reflection::Object* TableView::TypeOf(FieldSlot field) const {
  const reflection::Field* described = FieldOf(type_, field);
  if (described == nullptr) return nullptr;
  const reflection::Type& type = *described->type();
  if (type.base_type() == reflection::Obj) return ObjectAt(type.index());
  // For a vector of tables the index names the element's type. Other vectors fall through to null.
  if (type.base_type() == reflection::Vector && type.element() == reflection::Obj) return ObjectAt(type.index());
  if (type.base_type() != reflection::Union) return nullptr;
  // The tag sits in the slot before the value. Some unions are read whatever their tag says; with only one member,
  // that member is meant.
  const reflection::Enum& members = *Protocol().enums()->Get(type.index());
  const auto* values = members.values();
  // A union value in slot 8 has its tag in slot 6. An absent tag counts as 0, the same as a stored
  // NONE.
  const uint8_t tag = field >= 2 && Has(field - 2) ? Byte(field - 2) : 0;
  for (const reflection::EnumVal* value : *values) {
    if (value->value() == 0 || value->union_type() == nullptr) continue;
    // The list includes NONE, so a size of 2 means one real member, which tag 0 then picks. With
    // more members tag 0 gives null, as does a tag the schema doesn't know.
    if (value->value() == tag || (tag == 0 && values->size() == 2)) return ObjectAt(value->union_type()->index());
  }
  return nullptr;
}

void TableView::ThrowAbsent(FieldSlot field) const {
  const reflection::Field* described = FieldOf(type_, field);
  if (described == nullptr) {
    throw core::OutOfRangeError("The message has no value for field " + std::to_string(field));
  }
  // `type_` can't be null here, since `FieldOf` finds nothing for a null type.
  throw core::OutOfRangeError("The message has no value for " + described->name()->str() + " in " +
                              type_->name()->str());
}

template <class T>
T TableView::Scalar(FieldSlot field) const {
  Require(AsTable(table_).VerifyField<T>(VerifierOf(buffer_), field, sizeof(T)));
  return AsTable(table_).GetField<T>(field, 0);
}

void TableView::Read(FieldSlot field, bool& value) const { value = Byte(field) != 0; }

void TableView::Read(FieldSlot field, int32_t& value) const { value = Scalar<int32_t>(field); }

void TableView::Read(FieldSlot field, float& value) const { value = Scalar<float>(field); }

void TableView::Read(FieldSlot field, std::optional<std::string>& value) const {
  value.reset();
  if (!Has(field)) return;
  // The length comes from the vector's count, so zero bytes inside the text are kept.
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
  const reflection::Object* element_type = offsets.empty() ? nullptr : TypeOf(field);
  for (size_t at = 0; at < offsets.size(); at += sizeof(uoffset_t)) {
    const auto position = static_cast<size_t>(&offsets[at] - buffer_.data());
    tables.push_back(TableView(buffer_, Follow(buffer_, position), element_type));
  }
  return tables;
}

void TableView::CopyStruct(FieldSlot field, void* destination, size_t size) const {
  const flatbuffers::voffset_t offset = AsTable(table_).GetOptionalFieldOffset(field);
  if (offset == 0) ThrowAbsent(field);
  Require(VerifierOf(buffer_).VerifyFieldStruct(table_, offset, size, alignof(float)));
  std::memcpy(destination, table_ + offset, size);
}

const uint8_t* TableView::Target(FieldSlot field) const {
  const flatbuffers::voffset_t offset = AsTable(table_).GetOptionalFieldOffset(field);
  if (offset == 0) return nullptr;
  // The vtable counts from the table's start, `Follow` from the buffer's: a field at 8 in a table
  // at 40 is at position 48.
  return Follow(buffer_, static_cast<size_t>(table_ - buffer_.data()) + offset);
}

/// Keeps the library's builder out of the header.
class TableWriter::Builder : public flatbuffers::FlatBufferBuilder {
 public:
  static constexpr size_t kInitialCapacity = 1024;

  Builder() : FlatBufferBuilder(kInitialCapacity) {}
};

std::vector<uint8_t> TableWriter::BuildRoot(const Fill& fill) {
  Builder builder;
  builder.Finish(flatbuffers::Offset<void>(TableWriter(builder).BuildTable(fill).Value));
  // Copied out because the builder frees its memory on return.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

TableWriter::TableOffset TableWriter::BuildTable(const Fill& fill) {
  TableWriter nested(builder_);
  // Runs before `StartTable` because the library allows no text, vector or other table to be
  // created inside an open one.
  fill(nested);
  const flatbuffers::uoffset_t start = builder_.StartTable();
  for (const auto& add_field : nested.fields_) add_field(builder_);
  return {builder_.EndTable(start)};
}

template <class T>
void TableWriter::AddScalar(FieldSlot field, T value) {
  fields_.push_back([field, value](Builder& builder) { builder.AddElement<T>(field, value, 0); });
}

void TableWriter::AddOffset(FieldSlot field, uint32_t offset) {
  // The builder turns the target's place into a distance from the field, which is known only once
  // the table is being written.
  fields_.push_back([field, offset](Builder& builder) { builder.AddOffset(field, flatbuffers::Offset<void>(offset)); });
}

void TableWriter::Write(FieldSlot field, bool value) { WriteByte(field, value ? 1 : 0); }

void TableWriter::Write(FieldSlot field, int32_t value) { AddScalar(field, value); }

void TableWriter::Write(FieldSlot field, float value) { AddScalar(field, value); }

void TableWriter::Write(FieldSlot field, const std::string& value) { AddOffset(field, builder_.CreateString(value).o); }

void TableWriter::Write(FieldSlot field, const std::vector<uint8_t>& value) {
  AddOffset(field, builder_.CreateVector(value).o);
}

void TableWriter::Write(FieldSlot field, TableOffset table) { AddOffset(field, table.Value); }

void TableWriter::WriteRequired(FieldSlot field, const std::optional<std::string>& value) {
  // An empty text passes; only an unset one throws.
  if (!value) throw core::InvalidOperationError("FlatBuffers: field " + std::to_string(field) + " must be set");
  Write(field, *value);
}

void TableWriter::WriteByte(FieldSlot field, uint8_t value) { AddScalar(field, value); }

void TableWriter::WriteStruct(FieldSlot field, std::span<const uint8_t> bytes) {
  fields_.push_back([field, copy = std::vector(bytes.begin(), bytes.end())](Builder& builder) {
    // Padding goes in before the bytes, and the field is recorded after them, because the buffer
    // grows downwards and its size then marks the struct's start.
    builder.Align(alignof(float));
    builder.PushBytes(copy.data(), copy.size());
    builder.TrackField(field, builder.GetSize());
  });
}

void TableWriter::WriteTables(FieldSlot field, std::span<const Fill> elements) {
  std::vector<flatbuffers::Offset<void>> offsets;
  // Runs each callback at once, so the models they refer to need to live only until this call
  // returns.
  for (const Fill& fill : elements) offsets.emplace_back(BuildTable(fill).Value);
  AddOffset(field, builder_.CreateVector(offsets).o);
}

}  // namespace tandemere::client
