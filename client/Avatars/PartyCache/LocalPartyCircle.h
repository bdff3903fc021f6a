#pragma once

#include <optional>

#include "client/Prelude.h"

namespace tandemere::client {

/// Where the local user's party stands in the open map, in the world.
struct PartyCircleBounds {
  Vec3 Position;
  float Diameter = 0;
};

/// The open map's circle of the local user's party, as the cameras and the photo studio see it. The map's breakout
/// party manager, which lies above them, implements it.
class ILocalPartyCircle {
 public:
  /// None while the local user is in no party, or their party has no circle in the map.
  virtual std::optional<PartyCircleBounds> LocalPartyCircle() const = 0;
  /// Leaves the local user's party as its circle's own button does; nothing while it has no circle.
  virtual void LeaveLocalParty() = 0;

  /// The photo studio's controller makes itself known for as long as it lives.
  virtual void RegisterPhotoboothController(Component& controller) = 0;
  virtual void UnregisterPhotoboothController() = 0;

 protected:
  ~ILocalPartyCircle() = default;
};

}  // namespace tandemere::client
