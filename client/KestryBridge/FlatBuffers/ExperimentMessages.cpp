/*
 * Converts the experiment request, its answer and the exposure event by hand. The ids are wrapped
 * in an FBID table on writing and unwrapped on reading, and the answer's variant is filled in only
 * after an OK result.
 */
#include "client/KestryBridge/FlatBuffers/ExperimentMessages.h"

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/experiments_generated.h"

namespace tandemere::client {

namespace wire = v1::experiments;

void FBRequestExperimentVariantResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_variant::Response;
  table.Read(Wire::VT_RESULT, Result);
  // Clears the variant of an earlier read, which an Error answer would otherwise keep.
  Variant.reset();
  if (Result != ResultCode::OK) return;
  Variant.emplace();
  table.Read(Wire::VT_VARIANT, Variant->Value);
  table.Read(Wire::VT_PAYLOAD, Variant->Payload);
}

void FBRequestExperimentVariantResponse::ToFlatBuffer(TableWriter& table) const {
  // Reading back an OK answer written here gives a Variant, though its slots were not filled.
  table.Write(wire::request_variant::Response::VT_RESULT, Result);
}

void FBRequestExperimentVariantRequest::FromFlatBuffer(const TableView& table) {
  ExperimentId = table.Get<FBID>(wire::request_variant::Request::VT_EXPERIMENT_ID).Value;
}

void FBRequestExperimentVariantRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_variant::Request::VT_EXPERIMENT_ID, FBID(ExperimentId));
}

void FBRequestExperimentExposureEvent::FromFlatBuffer(const TableView& table) {
  // An event whose id has no text is accepted and leaves ExperimentId empty.
  ExperimentId = table.Get<FBID>(wire::exposure_event::ExperimentExposureEvent::VT_EXPERIMENT_ID).Value;
}

void FBRequestExperimentExposureEvent::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::exposure_event::ExperimentExposureEvent::VT_EXPERIMENT_ID, FBID(ExperimentId));
}

}  // namespace tandemere::client
