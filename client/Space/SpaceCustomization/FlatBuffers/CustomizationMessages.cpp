#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "platform/core/Errors.h"
#include "schemas/space_customization_generated.h"

namespace tandemere::client {

namespace wire = v1::space_customization;

void FBCustomizationData::FromFlatBuffer(const TableView& table) {
  using Wire = wire::CustomizationData;
  table.Read(Wire::VT_MODEL_ASSET_ID, ModelAssetId);
  table.Read(Wire::VT_COLOR, Color);
}

void FBCustomizationData::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::CustomizationData;
  table.Write(Wire::VT_MODEL_ASSET_ID, ModelAssetId);
  table.Write(Wire::VT_COLOR, Color);
}

void FBSlotDetails::FromFlatBuffer(const TableView& table) {
  using Wire = wire::SlotDetails;
  table.Read(Wire::VT_SLOT_ID, SlotId);
  table.Read(Wire::VT_SLOT_TYPE_TAGS, SlotTypeTags);
  table.Read(Wire::VT_CUSTOMIZATION_CATEGORIES, CustomizationCategories);
}

void FBSlotDetails::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::SlotDetails;
  table.Write(Wire::VT_SLOT_ID, SlotId);
  table.Write(Wire::VT_SLOT_TYPE_TAGS, SlotTypeTags);
  if (!CustomizationCategories) throw core::InvalidOperationError("Slot details without categories cannot be written");
  table.Write(Wire::VT_CUSTOMIZATION_CATEGORIES, *CustomizationCategories);
}

void FBSpaceCustomization::FromFlatBuffer(const TableView& table) {
  using Wire = wire::SpaceCustomization;
  table.Read(Wire::VT_SLOT_ID, SlotId);
  table.Read(Wire::VT_CUSTOMIZATION_DATA, CustomizationData);
}

void FBSpaceCustomization::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::SpaceCustomization;
  table.Write(Wire::VT_SLOT_ID, SlotId);
  table.Write(Wire::VT_CUSTOMIZATION_DATA, CustomizationData);
}

void FBRequestEditSpaceCustomizationRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_edit_space_customization::Request::VT_SLOT_DETAILS, SlotDetails);
}

void FBRequestEditSpaceCustomizationRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_edit_space_customization::Request::VT_SLOT_DETAILS, SlotDetails);
}

void FBSpaceCustomizationsChangedRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::space_customizations_changed::Request;
  table.Read(Wire::VT_INSTANCE_ID, InstanceId);
  table.Read(Wire::VT_SPACE_CUSTOMIZATIONS, SpaceCustomizations);
}

void FBSpaceCustomizationsChangedRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::space_customizations_changed::Request;
  table.Write(Wire::VT_INSTANCE_ID, InstanceId);
  table.Write(Wire::VT_SPACE_CUSTOMIZATIONS, SpaceCustomizations);
}

void FBCategorySelectedRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::category_selected::Request::VT_CATEGORY, Category);
}

void FBCategorySelectedRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::category_selected::Request::VT_CATEGORY, Category);
}

void FBGetSpaceSlotIdsRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::get_space_slot_ids::Request::VT_INSTANCE_ID, InstanceId);
}

void FBGetSpaceSlotIdsRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::get_space_slot_ids::Request::VT_INSTANCE_ID, InstanceId);
}

void FBGetSpaceSlotIdsResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::get_space_slot_ids::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_SLOT_DETAILS, SlotDetails);
}

void FBGetSpaceSlotIdsResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::get_space_slot_ids::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_SLOT_DETAILS, SlotDetails);
}

}  // namespace tandemere::client
