/*
 * Ties the token response's fields to their slots in the FlatBuffers table, so that the model
 * matches the wire schema.
 */
#include "client/Session/Realtime/FlatBuffers/TokenMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/authentication_generated.h"

namespace tandemere::client {

namespace wire = v1::authentication;

TD_MESSAGE_FIELDS(FBKestryTokenResponse, wire::request_kestry_token::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(Token, VT_TOKEN));

}  // namespace tandemere::client
