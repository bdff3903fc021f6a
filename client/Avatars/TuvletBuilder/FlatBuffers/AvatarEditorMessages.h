#pragma once

#include <vector>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The host opens the editor view.
struct FBShowAvatarEditorRequest {
  static constexpr auto kPayload = MessagePayload::avatar_show_avatar_editor_Request;

  float VerticalSpaceFromBottom = 0;

  TD_MESSAGE_MODEL;
};

using FBShowAvatarEditorResponse = ResultMessage<MessagePayload::avatar_show_avatar_editor_Response>;

/// The host closes the editor view.
using FBHideAvatarEditorRequest = EmptyMessage<MessagePayload::avatar_hide_avatar_editor_Request>;
using FBHideAvatarEditorResponse = ResultMessage<MessagePayload::avatar_hide_avatar_editor_Response>;

/// The part that the user is looking at in the editing screen.
struct FBComponentTypeSelectedRequest {
  static constexpr auto kPayload = MessagePayload::avatar_component_type_selected_Request;

  client::ComponentType ComponentType = client::ComponentType::Unspecified;

  TD_MESSAGE_MODEL;
};

using FBComponentTypeSelectedResponse = ResultMessage<MessagePayload::avatar_component_type_selected_Response>;

/// The parts that the user changed, each known by its type.
struct FBSetEditedAvatarComponentsRequest {
  static constexpr auto kPayload = MessagePayload::avatar_set_edited_avatar_components_Request;

  std::vector<FBAvatarComponent> AvatarComponents;

  TD_MESSAGE_MODEL;
};

using FBSetEditedAvatarComponentsResponse = ResultMessage<MessagePayload::avatar_set_edited_avatar_components_Response>;

}  // namespace tandemere::client
