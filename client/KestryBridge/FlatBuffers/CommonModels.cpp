#include "client/KestryBridge/FlatBuffers/CommonModels.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "platform/core/Errors.h"
#include "schemas/common_generated.h"

namespace tandemere::client {

namespace wire = v1::common;

static_assert(sizeof(FBColor) == sizeof(wire::Color));
static_assert(sizeof(FBVector3) == sizeof(wire::Vector3));

const std::string& FBID::ToString() const {
  if (!Value) throw core::InvalidOperationError("The id has no text");
  return *Value;
}

void FBID::FromFlatBuffer(const TableView& table) { table.Read(wire::Id::VT_UUIDSTRING, Value); }

void FBID::ToFlatBuffer(TableWriter& table) const { table.Write(wire::Id::VT_UUIDSTRING, Value); }

void FBImage::FromFlatBuffer(const TableView& table) {
  table.Read(wire::Image::VT_IMAGE_TYPE, Type);
  table.Read(wire::Image::VT_DATA, Data);
}

void FBImage::ToFlatBuffer(TableWriter& table) const {
  if (!Data) throw core::InvalidOperationError("An image without data cannot be written");
  table.Write(wire::Image::VT_IMAGE_TYPE, Type);
  table.Write(wire::Image::VT_DATA, Data);
}

void FBErrorResponse::FromFlatBuffer(const TableView& table) { table.Read(wire::ErrorResponse::VT_REASON, Reason); }

void FBErrorResponse::ToFlatBuffer(TableWriter& table) const { table.Write(wire::ErrorResponse::VT_REASON, Reason); }

}  // namespace tandemere::client
