#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// One user's audio state. An empty optional is a state that the host doesn't know.
struct FBMediaStatus {
  std::optional<bool> IsSendingAudio;
  std::optional<bool> IsSpeaking;
  bool IsMuted = false;

  /// Any value but `Unknown` and `False` counts as true.
  static FBMediaStatus From(OptionalBoolean sending_audio, OptionalBoolean speaking, bool muted);

  TD_MESSAGE_MODEL;
};

/// One user who is present in a space.
struct FBSpaceInstanceParticipant {
  FBID AccountId;
  std::optional<std::string> DisplayName;  ///< Must be present when written.
  FBMediaStatus MediaStatus;
  FBAvatarAppearance Appearance;
  bool IsBlocked = false;

  TD_MESSAGE_MODEL;
};

/// Whether a space is somebody's home or open to all.
enum class SpaceType : int8_t { Home, Open };
TD_ENUM_NAMES(SpaceType, Home, Open)

/// How a join ended.
enum class JoinSpaceResult : int8_t { OK, Unknown, MapNotFound, JoinRoomFailed, Canceled };
TD_ENUM_NAMES(JoinSpaceResult, OK, Unknown, MapNotFound, JoinRoomFailed, Canceled)

/// The state of the connection to a space.
enum class ConnectionState : int8_t { Idle, Failed, Connecting, Connected };
TD_ENUM_NAMES(ConnectionState, Idle, Failed, Connecting, Connected)

/// Whether the simulation is advancing.
enum class SimulationState : int8_t { Idle, Running, Stalling };
TD_ENUM_NAMES(SimulationState, Idle, Running, Stalling)

/// The host asks the client to join a space instance.
struct FBJoinSpaceRequest {
  static constexpr auto kPayload = MessagePayload::space_join_space_Request;

  FBID InstanceId;
  FBID MapId;
  FBID AccountId;  ///< The local user.
  std::optional<FBID> FriendId;
  std::optional<FBID> PartyId;
  SpaceType Type = SpaceType::Home;
  std::vector<FBSpaceInstanceParticipant> Participants;
  std::optional<std::string> DisplayName;  ///< The space's name.
  std::optional<std::string> EmojiLogo;
  std::optional<FBColor> EmojiLogoBackgroundColor;

  TD_MESSAGE_MODEL;
};

/// The outcome of a join.
struct FBJoinSpaceResponse {
  static constexpr auto kPayload = MessagePayload::space_join_space_Response;

  JoinSpaceResult Result = JoinSpaceResult::OK;
  std::optional<std::string> ErrorMessage = "";  ///< Empty, not absent, when there is no error.

  FBJoinSpaceResponse() = default;
  FBJoinSpaceResponse(JoinSpaceResult result, const std::optional<std::string>& error)
      : Result(result), ErrorMessage(error.value_or("")) {}

  TD_MESSAGE_MODEL;
};

/// The host's user has logged out.
using FBLogoutEvent = EmptyMessage<MessagePayload::authentication_authentication_event_LogoutEvent>;

/// Tells the host how the connection to a space stands.
struct FBConnectionStatusChanged {
  static constexpr auto kPayload = MessagePayload::space_connection_status_changed_event_ConnectionStatusChangedEvent;

  FBID InstanceId;
  client::ConnectionState ConnectionState = client::ConnectionState::Idle;

  TD_MESSAGE_MODEL;
};

/// Tells the host that this device's simulation no longer agrees with the others.
struct FBSpaceDesyncEvent {
  static constexpr auto kPayload = MessagePayload::space_space_desync_event_SpaceDesyncEvent;

  FBID SpaceInstanceId;

  TD_MESSAGE_MODEL;
};

/// Tells the host whether the simulation is advancing.
struct FBSimulationStateChangedEvent {
  static constexpr auto kPayload = MessagePayload::space_simulation_state_changed_event_SimulationStateChangedEvent;

  FBID InstanceId;  ///< Without text when there is no current space.
  client::SimulationState SimulationState = client::SimulationState::Idle;

  TD_MESSAGE_MODEL;
};

/// Asks the host for a token of the realtime service.
using FBKestryTokenRequest = EmptyMessage<MessagePayload::authentication_request_kestry_token_Request>;

/// The token for custom authentication. It is a secret: never log it.
struct FBKestryTokenResponse {
  static constexpr auto kPayload = MessagePayload::authentication_request_kestry_token_Response;

  ResultCode Result = ResultCode::OK;
  std::optional<std::string> Token;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
