/*
 * Ties the members of the position reply, and of the entries in its list, to their slots in the
 * host's schema, so that the bridge can carry them.
 */
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBTuvletPosition, wire::get_tuvlet_positions::TuvletPosition, TD_FIELD(AccountId, VT_ACCOUNT_ID),
                  TD_FIELD(Position, VT_POSITION));

TD_MESSAGE_FIELDS(FBGetTuvletPositionsResponse, wire::get_tuvlet_positions::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(Positions, VT_POSITIONS));

}  // namespace tandemere::client
