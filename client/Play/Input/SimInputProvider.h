#pragma once

#include "client/Avatars/UserCache/UserCacheUpdateSystem.h"
#include "client/Prelude.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::engine {
class Camera;
}  // namespace tandemere::engine

namespace tandemere::runner {
class SimCallbackDispatcher;
struct PollInputCallback;
}  // namespace tandemere::runner

namespace tandemere::client {

class SimInputProvider;

/// Holds the local player's input until the simulation asks for it. Each poll clears the buttons, so whoever wants one
/// held sets it again in every frame; the direction stays.
class SimInputProvider final : public Component, public ISpeakingInput {
 public:
  static void Describe(Fields<SimInputProvider>& fields) { fields.Injected(&SimInputProvider::callbacks_); }

  /// Jump.
  bool Button0 = false;
  /// Reel, while fishing.
  bool Button1 = false;
  /// The local user is speaking.
  bool ReservedButton0 = false;
  /// On the ground plane, at most 1 long.
  lockstep::FPVector2 Direction;

  void SetSpeaking(bool speaking) override { ReservedButton0 = speaking; }

 private:
  void OnCreate() override;
  void PollInput(runner::PollInputCallback& callback);

  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  Subscription poll_;
};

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
