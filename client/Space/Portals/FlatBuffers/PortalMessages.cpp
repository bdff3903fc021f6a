/*
 * Ties the members of the portal join request to their FlatBuffers fields, using the offsets from
 * the generated schema header.
 */
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBRequestJoinPortalRequest, wire::request_join_portal::Request, TD_FIELD(SessionId, VT_SESSION_ID),
                  TD_FIELD(DestinationId, VT_DESTINATION_SPACE_ID), TD_FIELD(NumAccounts, VT_NUMACCOUNTS));

}  // namespace tandemere::client
