#pragma once

#include "platform/realtime/protocol/Messages.h"

namespace tandemere::realtime {

/// Receives the messages of a room's game, inside `RealtimeClient::Service`. Throwing `ProtocolError` disconnects.
class GameListener {
 public:
  virtual ~GameListener() = default;

  virtual void Receive(GameStarted message) = 0;
  virtual void Receive(TickBatch message) = 0;
  virtual void Receive(SnapshotWanted message) = 0;
  virtual void Receive(Snapshot message) = 0;
  virtual void Receive(ChecksumMismatch message) = 0;
  /// The client is out of the room, or is being destroyed, and has forgotten this listener.
  virtual void OnRoomLost() = 0;
};

}  // namespace tandemere::realtime
