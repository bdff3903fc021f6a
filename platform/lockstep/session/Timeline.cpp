/*
 * Advances a verified frame by confirmed ticks and a predicted one by guesses. After a Verify, the
 * caller rolls back, calls AssumeInputsOf and then Predict for each tick of the lead; all of them
 * share input_.
 */
#include "platform/lockstep/session/Timeline.h"

namespace tandemere::lockstep {

Timeline::Timeline(const AssetDatabase& assets, ByteSpan config, int local_slot)
    : simulation_(assets, config),
      local_slot_(local_slot),
      verified_(simulation_.CreateFrame()),
      predicted_(simulation_.CreateFrame()),
      previous_(simulation_.CreateFrame()) {
  simulation_.Context().LocalPlayers.Set(PlayerRef::FromSlot(local_slot), true);
}

void Timeline::Restore(ByteSpan snapshot) {
  verified_->Restore(snapshot);
  // The initialisation's events tell of a frame that this device never shows.
  simulation_.Events().Clear();
  // The order matters, because KeepPrevious copies the predicted frame, which RollBack has to
  // replace first.
  RollBack();
  KeepPrevious();
}

void Timeline::Verify(const realtime::ConfirmedTick& tick, bool checks_records) {
  // Comes first, because it resets every slot, and with it the last tick's commands and records,
  // and also clears the Verified flag.
  AssumeInputsOf(tick);
  input_.Verified = true;
  for (const auto& [slot, command] : tick.Commands) input_.Players[slot].Command = command;
  for (const auto& [slot, record] : tick.Records) {
    input_.Players[slot].Record = record;
    if (checks_records) input_.Players[slot].VerifiedUserId = tick.UserIds[slot];
  }
  simulation_.Simulate(*verified_, input_);
}

void Timeline::RollBack() { predicted_->CopyFrom(*verified_); }

void Timeline::AssumeInputsOf(const realtime::ConfirmedTick& tick) {
  input_.Verified = false;
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    input_.Players[slot] = {.Connected = realtime::HasSlot(tick.Present, slot), .Input = tick.Inputs[slot].View()};
  }
}

void Timeline::Predict(ByteSpan local_input, ByteSpan local_command) {
  input_.Players[local_slot_].Input = local_input;
  input_.Players[local_slot_].Command = local_command;
  simulation_.Simulate(*predicted_, input_);
  // With 10 as the furthest tick, a rollback to 7 followed by four predictions counts 8, 9 and 10
  // as resimulated, but not 11.
  if (predicted_->Number <= furthest_predicted_) ++resimulated_ticks_;
  furthest_predicted_ = std::max(furthest_predicted_, predicted_->Number);
}

}  // namespace tandemere::lockstep
