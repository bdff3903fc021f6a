/*
 * Defines the conversions of the id, picture and error models that other messages nest or send.
 */
#include "client/KestryBridge/FlatBuffers/CommonModels.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "platform/core/Errors.h"
#include "schemas/common_generated.h"

namespace tandemere::client {

namespace wire = v1::common;

// Models marked kIsWireStruct must match the schema's structs in size; a channel added to one side
// stops the build.
static_assert(sizeof(FBColor) == sizeof(wire::Color));
static_assert(sizeof(FBVector3) == sizeof(wire::Vector3));

const std::string& FBID::ToString() const {
  // Empty text passes and is returned; only an absent value throws.
  if (!Value) throw core::InvalidOperationError("The id has no text");
  return *Value;
}

TD_MESSAGE_FIELDS(FBID, wire::Id, TD_FIELD(Value, VT_UUIDSTRING));

void FBImage::FromFlatBuffer(const TableView& table) {
  table.Read(wire::Image::VT_IMAGE_TYPE, Type);
  table.Read(wire::Image::VT_DATA, Data);
}

void FBImage::ToFlatBuffer(TableWriter& table) const {
  // Checked before the first write, so a failure leaves no picture field in the table.
  if (!Data) throw core::InvalidOperationError("An image without data cannot be written");
  table.Write(wire::Image::VT_IMAGE_TYPE, Type);
  table.Write(wire::Image::VT_DATA, Data);
}

TD_MESSAGE_FIELDS(FBErrorResponse, wire::ErrorResponse, TD_FIELD(Reason, VT_REASON));

}  // namespace tandemere::client
