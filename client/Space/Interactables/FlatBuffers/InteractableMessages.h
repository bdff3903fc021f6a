#pragma once

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The user tapped the game console.
using FBInteractableShowGamesTabEvent =
    EmptyMessage<MessagePayload::interactables_show_games_tab_event_ShowGamesTabEvent>;

/// The user tapped the door.
using FBInteractableShowExploreTabEvent =
    EmptyMessage<MessagePayload::interactables_show_explore_tab_event_ShowExploreTabEvent>;

/// The user tapped the wardrobe.
using FBInteractableShowTuvletEditorScreenEvent =
    EmptyMessage<MessagePayload::interactables_show_tuvlet_editor_screen_event_ShowTuvletEditorScreenEvent>;

/// The user tapped an arcade machine.
struct FBInteractableCreatePartyGameSelectedEvent {
  static constexpr auto kPayload =
      MessagePayload::interactables_create_party_game_selected_event_CreatePartyGameSelectedEvent;

  FBID GameId;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
