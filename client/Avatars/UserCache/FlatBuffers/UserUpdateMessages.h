/*
 * Models of the messages that keep user data up to date: who is present, and how each user looks,
 * sounds, is called and is blocked. A request carries a list of entries, each pairing an account
 * id with its new value, so one message can cover many users. `kPayload` says which message a
 * request is, and every request has a response alias on the matching payload. Entry structs have
 * no `kPayload`, since they travel inside a request.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/Session/FlatBuffers/SessionMessages.h"

namespace tandemere::client {

/// Who left the space and who came.
struct FBParticipantsChangedRequest {
  static constexpr auto kPayload = MessagePayload::space_participants_changed_Request;

  // Ids are enough for those who left, while the newcomers bring their name, look and statuses
  // along.
  std::vector<FBID> RemovedAccountIds;
  std::vector<FBSpaceInstanceParticipant> AddedParticipants;

  TD_MESSAGE_MODEL;
};

using FBParticipantsChangedResponse = ResultMessage<MessagePayload::space_participants_changed_Response>;

/// One user's appearance.
struct FBAccountAppearance {
  // The order of members matters in these entries: callers fill them by position, as in `{account,
  // value}`.
  FBID AccountId;
  FBAvatarAppearance AvatarAppearance;

  TD_MESSAGE_MODEL;
};

/// Users' current appearances.
struct FBUpdateAvatarAppearanceRequest {
  static constexpr auto kPayload = MessagePayload::avatar_update_avatar_appearances_Request;

  std::vector<FBAccountAppearance> AccountAppearances;

  TD_MESSAGE_MODEL;
};

using FBUpdateAvatarAppearanceResponse = ResultMessage<MessagePayload::avatar_update_avatar_appearances_Response>;

/// One user's audio state.
struct FBAccountMediaStatus {
  FBID AccountId;
  // Holds sending, speaking and muted together, so an entry can't state one of them without the
  // others.
  FBMediaStatus MediaStatus;

  TD_MESSAGE_MODEL;
};

/// Users' current audio states.
struct FBUpdateMediaStatusRequest {
  static constexpr auto kPayload = MessagePayload::space_update_media_statuses_Request;

  std::vector<FBAccountMediaStatus> AccountMediaStatuses;

  TD_MESSAGE_MODEL;
};

using FBUpdateMediaStatusResponse = ResultMessage<MessagePayload::space_update_media_statuses_Response>;

/// One user's name.
struct FBDisplayName {
  FBID AccountId;
  // An optional tells a missing name from an empty one.
  std::optional<std::string> DisplayName;  ///< Must be present when written.

  TD_MESSAGE_MODEL;
};

/// Users' current names.
struct FBUpdateDisplayNameRequest {
  static constexpr auto kPayload = MessagePayload::space_update_display_names_Request;

  std::vector<FBDisplayName> AccountDisplayNames;

  TD_MESSAGE_MODEL;
};

using FBUpdateDisplayNameResponse = ResultMessage<MessagePayload::space_update_display_names_Response>;

/// Whether one user is blocked.
struct FBAccountBlockedStatus {
  FBID AccountId;
  bool IsBlocked = false;

  TD_MESSAGE_MODEL;
};

/// Changes to whom the local user has blocked.
struct FBUpdateBlockedStatusesRequest {
  static constexpr auto kPayload = MessagePayload::space_update_blocked_statuses_Request;

  std::vector<FBAccountBlockedStatus> AccountBlockedStatuses;

  TD_MESSAGE_MODEL;
};

using FBUpdateBlockedStatusesResponse = ResultMessage<MessagePayload::space_update_blocked_statuses_Response>;

}  // namespace tandemere::client
