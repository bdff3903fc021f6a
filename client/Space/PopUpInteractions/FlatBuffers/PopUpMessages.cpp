/*
 * Ties the one id that each of the four pop-up requests carries to its slot in the host's schema.
 * Showing and hiding are separate messages with separate tables, so the same member is listed once
 * for each.
 */
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBShowUserProfileRequest, wire::request_show_user_profile::Request,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID));

TD_MESSAGE_FIELDS(FBHideUserProfileRequest, wire::request_hide_user_profile::Request,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID));

TD_MESSAGE_FIELDS(FBRequestShowJoinBreakoutPartyRequest, wire::request_show_breakout_party_view::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

TD_MESSAGE_FIELDS(FBRequestHideJoinBreakoutPartyRequest, wire::request_hide_breakout_party_view::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

}  // namespace tandemere::client
