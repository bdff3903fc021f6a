#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

using FBRequestSaveImageResponse = ResultMessage<MessagePayload::platform_request_save_image_Response>;

/// Asks the host to store a picture in an album of the device's gallery.
struct FBRequestSaveImageRequest {
  static constexpr auto kPayload = MessagePayload::platform_request_save_image_Request;
  using Response = FBRequestSaveImageResponse;

  FBImage Image;
  std::optional<std::string> DirectoryName;

  TD_MESSAGE_MODEL;
};

/// The newest picture of an album.
struct FBRequestGetLatestImageResponse {
  static constexpr auto kPayload = MessagePayload::platform_request_get_latest_image_Response;

  ResultCode Result = ResultCode::OK;
  FBImage Image;  ///< A JPEG without data when the host sent none.

  TD_MESSAGE_MODEL;
};

/// Asks for the newest picture of an album.
struct FBRequestGetLatestImageRequest {
  static constexpr auto kPayload = MessagePayload::platform_request_get_latest_image_Request;
  using Response = FBRequestGetLatestImageResponse;

  std::optional<std::string> DirectoryName;

  TD_MESSAGE_MODEL;
};

using FBRequestShareImageResponse = ResultMessage<MessagePayload::sharing_request_share_image_Response>;

/// Asks the host to open the share sheet with a picture and a text.
struct FBRequestShareImageRequest {
  static constexpr auto kPayload = MessagePayload::sharing_request_share_image_Request;
  using Response = FBRequestShareImageResponse;

  FBImage Image;
  std::optional<std::string> Text;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
