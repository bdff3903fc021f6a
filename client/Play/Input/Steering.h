#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Camera;
}

namespace tandemere::client {

class SimInputProvider;

/// The world's (x, z) for an input of (right, forward) as a camera sees the ground.
Vec2 RelativeToCamera(const Camera& camera, Vec2 input);

/// One control's say in the walking direction. It writes only what has changed, so that controls at rest don't overrule
/// the one in use.
class Steering {
 public:
  enum class Length : uint8_t { AsGiven, Unit };

  /// Answers whether the direction had changed.
  bool Write(SimInputProvider& provider, Vec2 direction, Length length = Length::AsGiven);
  /// For a control that is going away. The provider outlives the map, and would walk on in the next one.
  void Release(SimInputProvider& provider) { Write(provider, Vec2(0)); }

 private:
  Vec2 last_direction_{0};
};

}  // namespace tandemere::client
