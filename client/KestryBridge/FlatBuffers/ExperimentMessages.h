#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The arm of a remote experiment that applies to the user.
struct Variant {
  std::optional<std::string> Value;    ///< The variant's name.
  std::optional<std::string> Payload;  ///< Extra data that the host attaches.
};

/// The host's answer about an experiment. Only `Result` is ever written.
struct FBRequestExperimentVariantResponse {
  static constexpr auto kPayload = MessagePayload::experiments_request_variant_Response;

  ResultCode Result = ResultCode::OK;
  std::optional<client::Variant> Variant;  ///< Present exactly when `Result` is `OK`.

  TD_MESSAGE_MODEL;
};

/// Asks for the user's variant of an experiment.
struct FBRequestExperimentVariantRequest {
  static constexpr auto kPayload = MessagePayload::experiments_request_variant_Request;
  using Response = FBRequestExperimentVariantResponse;

  std::optional<std::string> ExperimentId;

  TD_MESSAGE_MODEL;
};

/// Reports that the user has been exposed to an experiment.
struct FBRequestExperimentExposureEvent {
  static constexpr auto kPayload = MessagePayload::experiments_exposure_event_ExperimentExposureEvent;

  std::optional<std::string> ExperimentId;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
