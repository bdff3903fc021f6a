#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// Asks the host for a token of the realtime service.
using FBKestryTokenRequest = EmptyMessage<MessagePayload::authentication_request_kestry_token_Request>;

/// The token for custom authentication. It is a secret: never log it.
struct FBKestryTokenResponse {
  static constexpr auto kPayload = MessagePayload::authentication_request_kestry_token_Response;

  ResultCode Result = ResultCode::OK;
  std::optional<std::string> Token;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
