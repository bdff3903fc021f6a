#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Session/SpawnParameters.h"

namespace tandemere::client {

enum class RequestState : int32_t { Pending, Cancelled, Failed, Joined, Logout };

/// A join or a logout that the host has asked for, and how far the session has got with it. Its ids are absent in a
/// logout, and where the host sent them without text.
class SSMRequest {
 public:
  /// A join that fails more often than this in a row is given up.
  static constexpr int kMaxFailedCount = 1;

  SSMRequest(const FBJoinSpaceRequest& message, const RequestId& id);
  SSMRequest(const FBLogoutEvent& message, const RequestId& id);

  RequestState State() const { return state_; }
  /// Counts a failure, or forgets them after a success. Throws for a request that is no longer valid.
  void SetState(RequestState state);
  bool IsValid() const { return failed_count_ <= kMaxFailedCount; }

  FBID RequestID;
  client::SpawnParameters SpawnParameters;
  std::optional<std::string> SpaceInstanceID;
  std::optional<std::string> AccountID;
  std::optional<std::string> MapID;
  client::SpaceType SpaceType = client::SpaceType::Home;
  std::vector<FBSpaceInstanceParticipant> Participants;
  /// The club's name and logo.
  std::optional<std::string> DisplayName;
  std::optional<std::string> EmojiLogo;
  FBColor EmojiLogoBackgroundColor;
  bool IsResponseSent = false;
  bool IsUserCacheUpdated = false;

 private:
  RequestState state_ = RequestState::Pending;
  int failed_count_ = 0;
};

}  // namespace tandemere::client
