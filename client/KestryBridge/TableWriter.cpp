/*
 * Builds an outgoing FlatBuffers message from nested `Fill` callbacks. Texts, vectors and nested
 * tables enter the shared builder at once and only their offsets are queued, while scalars and
 * structs are queued as values. `BuildTable` replays the queue between `StartTable` and
 * `EndTable`, where no other object may be started.
 */
#include "client/KestryBridge/TableWriter.h"

#include <flatbuffers/flatbuffer_builder.h>

#include "platform/core/Errors.h"

namespace tandemere::client {

/// Keeps the library's builder out of the header.
class TableWriter::Builder : public flatbuffers::FlatBufferBuilder {
 public:
  static constexpr size_t kInitialCapacity = 1024;

  Builder() : FlatBufferBuilder(kInitialCapacity) {}
};

std::vector<uint8_t> TableWriter::BuildRoot(const Fill& fill) {
  Builder builder;
  builder.Finish(flatbuffers::Offset<void>(TableWriter(builder).BuildTable(fill).Value));
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

TableWriter::TableOffset TableWriter::BuildTable(const Fill& fill) {
  // Shares the buffer but has its own queue, so the calling writer's fields aren't mixed in.
  TableWriter nested(builder_);
  fill(nested);
  const flatbuffers::uoffset_t start = builder_.StartTable();
  for (const auto& add_field : nested.fields_) add_field(builder_);
  return {builder_.EndTable(start)};
}

template <class T>
void TableWriter::AddScalar(FieldSlot field, T value) {
  // The default of 0 is what makes the builder leave zeros out; `TableView::Scalar` gives 0 for
  // them.
  fields_.push_back([field, value](Builder& builder) { builder.AddElement<T>(field, value, 0); });
}

void TableWriter::AddOffset(FieldSlot field, uint32_t offset) {
  // Queued because the stored number depends on where the field lands: a target 24 bytes from the
  // buffer's end, referred to at size 40, is stored as 40 - 24 + 4 = 20.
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
  if (!value) throw core::InvalidOperationError("FlatBuffers: field " + std::to_string(field) + " must be set");
  Write(field, *value);
}

void TableWriter::WriteByte(FieldSlot field, uint8_t value) { AddScalar(field, value); }

void TableWriter::WriteStruct(FieldSlot field, std::span<const uint8_t> bytes) {
  // Copied because the caller's bytes may be gone when the queue is replayed.
  fields_.push_back([field, copy = std::vector(bytes.begin(), bytes.end())](Builder& builder) {
    builder.Align(alignof(float));
    builder.PushBytes(copy.data(), copy.size());
    builder.TrackField(field, builder.GetSize());
  });
}

void TableWriter::WriteTables(FieldSlot field, std::span<const Fill> elements) {
  std::vector<flatbuffers::Offset<void>> offsets;
  // The element tables must be finished before the vector of their offsets is started.
  for (const Fill& fill : elements) offsets.emplace_back(BuildTable(fill).Value);
  AddOffset(field, builder_.CreateVector(offsets).o);
}

}  // namespace tandemere::client
