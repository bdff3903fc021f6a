#pragma once

#include <memory>

#include "platform/lockstep/ecs/Simulation.h"
#include "platform/realtime/protocol/ConfirmedTick.h"

namespace tandemere::lockstep {

static_assert(kMaxPlayers == realtime::kMaxPlayers && kTicksPerSecond == realtime::kTicksPerSecond);

/// A simulation with its verified frame and the predicted frames ahead of it. It knows nothing of time.
class Timeline {
 public:
  /// Throws when the configuration is not one of the game's.
  Timeline(const AssetDatabase& assets, ByteSpan config, int local_slot);

  Simulation& Rules() { return simulation_; }
  int LocalSlot() const { return local_slot_; }
  const Frame& Verified() const { return *verified_; }
  const Frame& Predicted() const { return *predicted_; }
  const Frame& PredictedPrevious() const { return *previous_; }
  int64_t ResimulatedTicks() const { return resimulated_ticks_; }

  /// Begins from a snapshot instead of the initial frame. Throws `SerializationError` for a corrupt one.
  void Restore(ByteSpan snapshot);

  /// Advances the verified frame by its next tick. Only records of the authenticated users pass `checks_records`.
  void Verify(const realtime::ConfirmedTick& tick, bool checks_records);
  /// Throws the prediction away: the predicted frame becomes the verified one.
  void RollBack();
  /// Guesses that the other players go on as they did in `tick`, which must outlive the predictions that follow.
  void AssumeInputsOf(const realtime::ConfirmedTick& tick);
  /// Advances the predicted frame by a tick.
  void Predict(ByteSpan local_input, ByteSpan local_command);
  /// Keeps the predicted frame as the one to interpolate from; called before an update's last tick.
  void KeepPrevious() { previous_->CopyFrom(*predicted_); }

 private:
  Simulation simulation_;
  int local_slot_;
  std::unique_ptr<Frame> verified_;
  std::unique_ptr<Frame> predicted_;
  std::unique_ptr<Frame> previous_;
  TickInput input_;
  int furthest_predicted_ = 0;
  int64_t resimulated_ticks_ = 0;
};

}  // namespace tandemere::lockstep
