#include "client/Session/FlatBuffers/SessionMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBJoinSpaceRequest, wire::join_space::Request, TD_FIELD(InstanceId, VT_INSTANCE_ID),
                  TD_FIELD(MapId, VT_MAP_ID), TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_FIELD(FriendId, VT_FRIEND_ID),
                  TD_FIELD(PartyId, VT_PARTY_ID), TD_FIELD(Type, VT_TYPE), TD_FIELD(Participants, VT_PARTICIPANTS),
                  TD_FIELD(DisplayName, VT_DISPLAY_NAME), TD_FIELD(EmojiLogo, VT_EMOJI_LOGO),
                  TD_FIELD(EmojiLogoBackgroundColor, VT_EMOJI_LOGO_BACKGROUND_COLOR));

TD_MESSAGE_FIELDS(FBJoinSpaceResponse, wire::join_space::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(ErrorMessage, VT_ERROR));

TD_MESSAGE_FIELDS(FBConnectionStatusChanged, wire::connection_status_changed_event::ConnectionStatusChangedEvent,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID), TD_FIELD(ConnectionState, VT_STATE));

TD_MESSAGE_FIELDS(FBSpaceDesyncEvent, wire::space_desync_event::SpaceDesyncEvent,
                  TD_FIELD(SpaceInstanceId, VT_SPACE_INSTANCE_ID));

TD_MESSAGE_FIELDS(FBSimulationStateChangedEvent, wire::simulation_state_changed_event::SimulationStateChangedEvent,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID), TD_FIELD(SimulationState, VT_STATE));

}  // namespace tandemere::client
