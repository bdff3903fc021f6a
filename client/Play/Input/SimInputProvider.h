#pragma once

#include "client/Prelude.h"
#include "platform/lockstep/math/FPVector2.h"

namespace tandemere::runner {
class SimCallbackDispatcher;
struct PollInputCallback;
}  // namespace tandemere::runner

namespace tandemere::client {

/// Holds the local player's input until the simulation asks for it. Each poll clears the buttons, so whoever wants one
/// held sets it again in every frame; the direction stays.
class SimInputProvider final : public Component {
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

 private:
  void OnCreate() override;
  void PollInput(runner::PollInputCallback& callback);

  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  Subscription poll_;
};

}  // namespace tandemere::client
