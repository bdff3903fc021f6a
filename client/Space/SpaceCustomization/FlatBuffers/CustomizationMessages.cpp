/*
 * Maps the messages about customising a room to their FlatBuffers tables, with field offsets from
 * the generated schema. Most are plain pairings of member and field. Slot details have their own
 * read and write methods, because their categories may be missing when read but not when written.
 * They are nested in the edit request and in the list of slots, so that rule reaches both
 * messages.
 */
#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "platform/core/Errors.h"
#include "schemas/space_customization_generated.h"

namespace tandemere::client {

namespace wire = v1::space_customization;

TD_MESSAGE_FIELDS(FBCustomizationData, wire::CustomizationData, TD_FIELD(ModelAssetId, VT_MODEL_ASSET_ID),
                  TD_FIELD(Color, VT_COLOR));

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
  // Only an absent list is refused; an empty one is written. The check comes after the id and tags
  // have gone to the writer, so on a throw the table is left partly filled.
  if (!CustomizationCategories) throw core::InvalidOperationError("Slot details without categories cannot be written");
  table.Write(Wire::VT_CUSTOMIZATION_CATEGORIES, *CustomizationCategories);
}

TD_MESSAGE_FIELDS(FBSpaceCustomization, wire::SpaceCustomization, TD_FIELD(SlotId, VT_SLOT_ID),
                  TD_FIELD(CustomizationData, VT_CUSTOMIZATION_DATA));

TD_MESSAGE_FIELDS(FBRequestEditSpaceCustomizationRequest, wire::request_edit_space_customization::Request,
                  TD_FIELD(SlotDetails, VT_SLOT_DETAILS));

TD_MESSAGE_FIELDS(FBSpaceCustomizationsChangedRequest, wire::space_customizations_changed::Request,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID), TD_FIELD(SpaceCustomizations, VT_SPACE_CUSTOMIZATIONS));

TD_MESSAGE_FIELDS(FBCategorySelectedRequest, wire::category_selected::Request, TD_FIELD(Category, VT_CATEGORY));

TD_MESSAGE_FIELDS(FBGetSpaceSlotIdsRequest, wire::get_space_slot_ids::Request, TD_FIELD(InstanceId, VT_INSTANCE_ID));

TD_MESSAGE_FIELDS(FBGetSpaceSlotIdsResponse, wire::get_space_slot_ids::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(SlotDetails, VT_SLOT_DETAILS));

}  // namespace tandemere::client
