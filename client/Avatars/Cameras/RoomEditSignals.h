#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

/// The room's edit mode as the cameras follow it. The map's room controller, which lies above the cameras, derives from
/// it and answers to it in the map's container.
class RoomEditSignals {
 public:
  /// The user is browsing something other than furniture.
  Signal<> OnEntireRoomSelected;
  /// Raised for every request, also for one that changes nothing.
  Signal<> OnShowEditSpaceMode;
  Signal<> OnHideEditSpaceMode;

 protected:
  ~RoomEditSignals() = default;
};

}  // namespace tandemere::client
