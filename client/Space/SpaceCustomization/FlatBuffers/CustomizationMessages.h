#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// What a slot of the room can change.
enum class CustomizationCategory : int8_t { FURNITURE, WALLPAPER, FLOORING, ILLUMINATION, SKYBOX, FX };
TD_ENUM_NAMES(CustomizationCategory, FURNITURE, WALLPAPER, FLOORING, ILLUMINATION, SKYBOX, FX)

enum class SpaceCustomizationsChangedResult : int8_t { OK, InvalidModelAssets, Error };

/// What a slot shows.
struct FBCustomizationData {
  std::optional<FBID> ModelAssetId;
  std::optional<FBColor> Color;

  TD_MESSAGE_MODEL;
};

/// One customisable slot of the room.
struct FBSlotDetails {
  FBID SlotId;
  std::vector<FBID> SlotTypeTags;
  /// Absent when the host sent none, which differs from an empty list; must be present to be written.
  std::optional<std::vector<CustomizationCategory>> CustomizationCategories;

  TD_MESSAGE_MODEL;
};

/// The state of one slot.
struct FBSpaceCustomization {
  FBID SlotId;
  std::optional<FBCustomizationData> CustomizationData;

  TD_MESSAGE_MODEL;
};

/// Asks the host to edit the slot that the user tapped.
struct FBRequestEditSpaceCustomizationRequest {
  static constexpr auto kPayload = MessagePayload::space_customization_request_edit_space_customization_Request;

  FBSlotDetails SlotDetails;

  TD_MESSAGE_MODEL;
};

using FBRequestEditSpaceCustomizationResponse =
    ResultMessage<MessagePayload::space_customization_request_edit_space_customization_Response>;

/// What the room's slots show now.
struct FBSpaceCustomizationsChangedRequest {
  static constexpr auto kPayload = MessagePayload::space_customization_space_customizations_changed_Request;

  FBID InstanceId;
  std::vector<FBSpaceCustomization> SpaceCustomizations;

  TD_MESSAGE_MODEL;
};

using FBSpaceCustomizationsChangedResponse =
    ResultMessage<MessagePayload::space_customization_space_customizations_changed_Response,
                  SpaceCustomizationsChangedResult>;

/// The category that the user is browsing.
struct FBCategorySelectedRequest {
  static constexpr auto kPayload = MessagePayload::space_customization_category_selected_Request;

  CustomizationCategory Category = CustomizationCategory::FURNITURE;

  TD_MESSAGE_MODEL;
};

using FBCategorySelectedResponse = ResultMessage<MessagePayload::space_customization_category_selected_Response>;

/// The host asks for the room's slots.
struct FBGetSpaceSlotIdsRequest {
  static constexpr auto kPayload = MessagePayload::space_customization_get_space_slot_ids_Request;

  FBID InstanceId;

  TD_MESSAGE_MODEL;
};

/// The room's slots.
struct FBGetSpaceSlotIdsResponse {
  static constexpr auto kPayload = MessagePayload::space_customization_get_space_slot_ids_Response;

  ResultCode Result = ResultCode::OK;
  std::vector<FBSlotDetails> SlotDetails;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
