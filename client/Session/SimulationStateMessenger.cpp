/*
 * Polls the default runner on every tick and tells the host only when the derived state differs
 * from the last one sent.
 */
#include "client/Session/SimulationStateMessenger.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "platform/runner/SimRunner.h"

namespace tandemere::client {
namespace {

// No runner means idle. The previous state is passed in so that a session shutting down can repeat
// it, which Tick then treats as no change.
SimulationState CurrentState(SimulationState previous) {
  const runner::SimRunner* runner = runner::SimRunner::Default();
  if (!runner) return SimulationState::Idle;
  // While its map unloads, a session that ended in a stall would otherwise seem to have recovered.
  if (runner->Session().State() == lockstep::SessionState::ShutDown) return previous;
  return runner->Session().IsStalling() ? SimulationState::Stalling : SimulationState::Running;
}

}  // namespace

void SimulationStateMessenger::Describe(Dependencies<SimulationStateMessenger>& needs) {
  needs.Injected(&SimulationStateMessenger::bridge_);
  needs.Injected(&SimulationStateMessenger::session_);
}

void SimulationStateMessenger::Tick() {
  const SimulationState state = CurrentState(last_simulation_state_);
  if (state == last_simulation_state_) return;
  bridge_->SendRequestToNative(FBSimulationStateChangedEvent{FBID(session_->CurrentSpaceInstanceID()), state});
  // Remembered so that a stall lasting many ticks is reported once.
  last_simulation_state_ = state;
}

}  // namespace tandemere::client
