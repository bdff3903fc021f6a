/*
 * Converts the messages that save, fetch and share pictures. The nested FBImage does its own
 * conversion, so sending a picture fails if it has no data.
 */
#include "client/KestryBridge/FlatBuffers/ImageMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/platform_generated.h"
#include "schemas/sharing_generated.h"

namespace tandemere::client {

namespace wire = v1;

TD_MESSAGE_FIELDS(FBRequestSaveImageRequest, wire::platform::request_save_image::Request, TD_FIELD(Image, VT_IMAGE),
                  TD_FIELD(DirectoryName, VT_DIRECTORY_NAME));

void FBRequestGetLatestImageResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Read(Wire::VT_RESULT, Result);
  // With no picture in the table, Image becomes a Jpeg whose Data is absent, and callers should
  // test Data rather than the result alone.
  Image = table.Get<std::optional<FBImage>>(Wire::VT_IMAGE).value_or(FBImage{});
}

void FBRequestGetLatestImageResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Write(Wire::VT_RESULT, Result);
  // An answer read without a picture cannot be written again unchanged, because its Data is
  // absent.
  table.Write(Wire::VT_IMAGE, Image);
}

TD_MESSAGE_FIELDS(FBRequestGetLatestImageRequest, wire::platform::request_get_latest_image::Request,
                  TD_FIELD(DirectoryName, VT_DIRECTORY_NAME));

TD_MESSAGE_FIELDS(FBRequestShareImageRequest, wire::sharing::request_share_image::Request, TD_FIELD(Image, VT_IMAGE),
                  TD_FIELD(Text, VT_TEXT));

}  // namespace tandemere::client
