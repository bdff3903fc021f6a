#include "client/KestryBridge/FlatBuffers/PartyPrivacyMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBRequestPartyUpdateRequest, wire::request_party_update::Request, TD_FIELD(PartyId, VT_PARTY_ID),
                  TD_FIELD(PrivacyMode, VT_PRIVACYMODE));

}  // namespace tandemere::client
