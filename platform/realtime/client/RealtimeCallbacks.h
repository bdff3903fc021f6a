#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/protocol/DisconnectCause.h"

namespace tandemere::realtime {

/// What a `RealtimeClient` reports, always from inside its `Service` call. A callback may call the client.
/// The service has no regions, friend lists or random joins, so the three callbacks about those never fire.
class RealtimeCallbacks {
 public:
  virtual ~RealtimeCallbacks() = default;

  /// The service answered; the client is not admitted yet.
  virtual void OnConnected() {}
  /// Rooms can be joined: after connecting, and again after leaving a room.
  virtual void OnConnectedToMaster() {}
  /// Once for each connection or attempt, however it ended.
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  /// The token was accepted; the map holds the proven "userId".
  virtual void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& /*response*/) {}
  /// `OnDisconnected` follows.
  virtual void OnCustomAuthenticationFailed(const std::string& /*message*/) {}
  /// `OnRoomJoined` follows.
  virtual void OnRoomCreated() {}
  /// The codes are those of `RoomErrorCode`. After either failure the client is idle at the master again.
  virtual void OnRoomCreationFailed(int16_t /*code*/, const std::string& /*message*/) {}
  virtual void OnRoomJoined() {}
  virtual void OnRoomJoinFailed(int16_t /*code*/, const std::string& /*message*/) {}
  /// After `LeaveRoom` only; a lost connection raises just `OnDisconnected`.
  virtual void OnRoomLeft() {}
};

}  // namespace tandemere::realtime
