/*
 * Converts the configuration, experiment, picture, permission and party messages to and from their
 * FlatBuffers tables. Models whose members map straight onto slots take both conversions from
 * TD_MESSAGE_FIELDS. The experiment messages and the latest-picture response are written by hand,
 * because an id is unwrapped, a variant depends on the result, or a missing picture becomes a
 * default.
 */
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/config_generated.h"
#include "schemas/experiments_generated.h"
#include "schemas/permissions_generated.h"
#include "schemas/platform_generated.h"
#include "schemas/sharing_generated.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1;

TD_MESSAGE_FIELDS(FBSetEngineConfigRequest, wire::config::set_engine_config::Request,
                  TD_FIELD(BuildType, VT_BUILDTYPE));

// Writing throws without a SimAppId, whereas reading leaves it to the caller to notice that it is
// absent.
TD_MESSAGE_FIELDS(FBSetSimAppConfigRequest, wire::config::set_sim_app_config::Request,
                  TD_REQUIRED(SimAppId, VT_SIM_APP_ID), TD_FIELD(RequiresCustomAuth, VT_REQUIRES_CUSTOM_AUTH));

void FBRequestExperimentVariantResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::experiments::request_variant::Response;
  // Result is read first because it decides whether the variant slots are looked at.
  table.Read(Wire::VT_RESULT, Result);
  // Resetting before the early return keeps a reused model from showing the variant of an earlier
  // answer beside an Error.
  Variant.reset();
  if (Result != ResultCode::OK) return;
  // An OK answer gets a Variant even if the host sent neither text, so callers must still check
  // Value and Payload.
  Variant.emplace();
  table.Read(Wire::VT_VARIANT, Variant->Value);
  table.Read(Wire::VT_PAYLOAD, Variant->Payload);
}

void FBRequestExperimentVariantResponse::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::experiments::request_variant::Response::VT_RESULT, Result);
}

void FBRequestExperimentVariantRequest::FromFlatBuffer(const TableView& table) {
  // The id travels as a nested FBID table, of which the model keeps just the optional text.
  ExperimentId = table.Get<FBID>(wire::experiments::request_variant::Request::VT_EXPERIMENT_ID).Value;
}

void FBRequestExperimentVariantRequest::ToFlatBuffer(TableWriter& table) const {
  // The wrapping takes an absent ExperimentId too, giving an FBID without text.
  table.Write(wire::experiments::request_variant::Request::VT_EXPERIMENT_ID, FBID(ExperimentId));
}

void FBRequestExperimentExposureEvent::FromFlatBuffer(const TableView& table) {
  ExperimentId = table.Get<FBID>(wire::experiments::exposure_event::ExperimentExposureEvent::VT_EXPERIMENT_ID).Value;
}

void FBRequestExperimentExposureEvent::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::experiments::exposure_event::ExperimentExposureEvent::VT_EXPERIMENT_ID, FBID(ExperimentId));
}

TD_MESSAGE_FIELDS(FBRequestSaveImageRequest, wire::platform::request_save_image::Request, TD_FIELD(Image, VT_IMAGE),
                  TD_FIELD(DirectoryName, VT_DIRECTORY_NAME));

void FBRequestGetLatestImageResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Read(Wire::VT_RESULT, Result);
  // Reading as an optional tells a missing table from a present one; the default then replaces the
  // whole Image, so no earlier picture survives.
  Image = table.Get<std::optional<FBImage>>(Wire::VT_IMAGE).value_or(FBImage{});
}

void FBRequestGetLatestImageResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::platform::request_get_latest_image::Response;
  table.Write(Wire::VT_RESULT, Result);
  // Image needs its data here even when Result is Error, as writing an FBImage without data
  // throws.
  table.Write(Wire::VT_IMAGE, Image);
}

TD_MESSAGE_FIELDS(FBRequestGetLatestImageRequest, wire::platform::request_get_latest_image::Request,
                  TD_FIELD(DirectoryName, VT_DIRECTORY_NAME));

TD_MESSAGE_FIELDS(FBRequestShareImageRequest, wire::sharing::request_share_image::Request, TD_FIELD(Image, VT_IMAGE),
                  TD_FIELD(Text, VT_TEXT));

TD_MESSAGE_FIELDS(FBRequestPermissionStateResponse, wire::permissions::request_permission_state::Response,
                  TD_FIELD(Result, VT_RESULT), TD_FIELD(PermissionState, VT_PERMISSION_STATE));

TD_MESSAGE_FIELDS(FBRequestPermissionStateRequest, wire::permissions::request_permission_state::Request,
                  TD_FIELD(Permission, VT_PERMISSION));

TD_MESSAGE_FIELDS(FBRequestPermissionRequest, wire::permissions::request_permission::Request,
                  TD_FIELD(Permission, VT_PERMISSION));

TD_MESSAGE_FIELDS(FBRequestPartyUpdateRequest, wire::space::request_party_update::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID), TD_FIELD(PrivacyMode, VT_PRIVACYMODE));

}  // namespace tandemere::client
