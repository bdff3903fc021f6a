#include "client/KestryBridge/FlatBuffers/ImageMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/platform_generated.h"
#include "schemas/sharing_generated.h"

namespace tandemere::client {

namespace wire = v1;

void FBRequestSaveImageRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::platform::request_save_image::Request;
  table.Read(Wire::VT_IMAGE, Image);
  table.Read(Wire::VT_DIRECTORY_NAME, DirectoryName);
}

void FBRequestSaveImageRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::platform::request_save_image::Request;
  table.Write(Wire::VT_IMAGE, Image);
  table.Write(Wire::VT_DIRECTORY_NAME, DirectoryName);
}

void FBRequestGetLatestImageResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Read(Wire::VT_RESULT, Result);
  Image = table.Get<std::optional<FBImage>>(Wire::VT_IMAGE).value_or(FBImage{});
}

void FBRequestGetLatestImageResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_IMAGE, Image);
}

void FBRequestGetLatestImageRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::platform::request_get_latest_image::Request::VT_DIRECTORY_NAME, DirectoryName);
}

void FBRequestGetLatestImageRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::platform::request_get_latest_image::Request::VT_DIRECTORY_NAME, DirectoryName);
}

void FBRequestShareImageRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::sharing::request_share_image::Request;
  table.Read(Wire::VT_IMAGE, Image);
  table.Read(Wire::VT_TEXT, Text);
}

void FBRequestShareImageRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::sharing::request_share_image::Request;
  table.Write(Wire::VT_IMAGE, Image);
  table.Write(Wire::VT_TEXT, Text);
}

}  // namespace tandemere::client
