#pragma once

#include <cstdint>

#include "platform/realtime/protocol/Limits.h"

namespace tandemere::realtime {

/// Chosen by whoever creates a room; later joiners' options are ignored.
struct RoomOptions {
  /// A closed room admits only its creator and users whose seat it holds.
  bool IsOpen = true;
  /// Whether ticks name each slot's user. Rooms with custom authentication always do.
  bool PublishUserId = true;
  /// 1 to 64; anything else means 64.
  int32_t MaxPlayers = kMaxPlayers;
  /// Milliseconds for which the seat of a player who lost the connection is held. Negative: as long as is allowed.
  int32_t PlayerTtl = 0;
  /// Milliseconds for which a room outlives its last connection. Negative: as long as is allowed.
  int32_t EmptyRoomTtl = 0;

  // These are kept with the room and handed to its joiners, but change nothing: the service has no room list, caches no
  // events and stores no room properties.
  bool IsVisible = true;
  bool CleanupCacheOnLeave = true;
  bool DeleteNullProperties = true;

  bool operator==(const RoomOptions&) const = default;

  static void Fields(auto& self, auto& wire) {
    wire(self.IsOpen, self.PublishUserId, self.MaxPlayers, self.PlayerTtl, self.EmptyRoomTtl);
    wire(self.IsVisible, self.CleanupCacheOnLeave, self.DeleteNullProperties);
  }
};

/// Why a room could not be joined or created.
enum RoomErrorCode : int16_t {
  kRoomFull = 1,
  kRoomClosed = 2,
  kRoomNameInvalid = 3,
};

}  // namespace tandemere::realtime
