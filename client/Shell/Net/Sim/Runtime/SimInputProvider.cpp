/*
 * Packs the buttons and direction gathered since the last poll into the runner's input.
 */
#include "client/Shell/Net/Sim/Runtime/SimInputProvider.h"

#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Input.h"

namespace tandemere::client {

void SimInputProvider::OnCreate() { poll_ = callbacks_->Subscribe(this, &SimInputProvider::PollInput); }

void SimInputProvider::PollInput(runner::PollInputCallback& callback) {
  // Reading a button clears it, so one press reaches one poll; `Direction` stays until it is
  // changed.
  const auto take = [](bool& button) { return lockstep::Button::FromState(std::exchange(button, false)); };
  const sim::Input input{take(Button0), take(Button1), take(ReservedButton0), Direction};
  callback.Input = input.ToByteArray();
}

}  // namespace tandemere::client
