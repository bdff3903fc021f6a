/*
 * Ties the members of the user update messages to the fields of their FlatBuffers tables. The
 * `VT_` constants come from the generated schema headers, so a renamed schema field shows up here
 * as a compile error. Each model that declares `TD_MESSAGE_MODEL` in the header has its one entry
 * here, and a new member needs a `TD_FIELD` too.
 */
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/avatar_generated.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1;

TD_MESSAGE_FIELDS(FBParticipantsChangedRequest, wire::space::participants_changed::Request,
                  TD_FIELD(RemovedAccountIds, VT_REMOVED_ACCOUNT_IDS),
                  TD_FIELD(AddedParticipants, VT_ADDED_PARTICIPANTS));

// The appearance has a macro of its own, and its schema field is plainly `VT_APPEARANCE`.
TD_MESSAGE_FIELDS(FBAccountAppearance, wire::avatar::update_avatar_appearances::AccountAppearance,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_APPEARANCE(AvatarAppearance, VT_APPEARANCE));

TD_MESSAGE_FIELDS(FBUpdateAvatarAppearanceRequest, wire::avatar::update_avatar_appearances::Request,
                  TD_FIELD(AccountAppearances, VT_ACCOUNT_APPEARANCES));

TD_MESSAGE_FIELDS(FBAccountMediaStatus, wire::space::update_media_statuses::AccountMediaStatus,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_FIELD(MediaStatus, VT_MEDIA_STATUS));

// The schema's name is singular although the field holds a list; the blocked statuses below are
// the same.
TD_MESSAGE_FIELDS(FBUpdateMediaStatusRequest, wire::space::update_media_statuses::Request,
                  TD_FIELD(AccountMediaStatuses, VT_ACCOUNT_MEDIA_STATUS));

// The name is the one field here that is marked as required.
TD_MESSAGE_FIELDS(FBDisplayName, wire::space::update_display_names::AccountDisplayName,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_REQUIRED(DisplayName, VT_DISPLAY_NAME));

TD_MESSAGE_FIELDS(FBUpdateDisplayNameRequest, wire::space::update_display_names::Request,
                  TD_FIELD(AccountDisplayNames, VT_ACCOUNT_DISPLAY_NAMES));

TD_MESSAGE_FIELDS(FBAccountBlockedStatus, wire::space::update_blocked_statuses::AccountBlockedStatus,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_FIELD(IsBlocked, VT_IS_BLOCKED));

TD_MESSAGE_FIELDS(FBUpdateBlockedStatusesRequest, wire::space::update_blocked_statuses::Request,
                  TD_FIELD(AccountBlockedStatuses, VT_ACCOUNT_BLOCKED_STATUS));

}  // namespace tandemere::client
