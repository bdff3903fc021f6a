#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"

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

}  // namespace tandemere::client
