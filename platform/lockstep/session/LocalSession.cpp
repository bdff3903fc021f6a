/*
 * Plays a game on this device alone: the elapsed time decides how many ticks are due, and each is
 * built here as a confirmed tick and verified at once. Nothing is predicted; the predicted frame
 * is only a copy of the verified one, kept for showing.
 */
#include "platform/lockstep/session/Session.h"
#include "platform/lockstep/session/Timeline.h"

namespace tandemere::lockstep {
namespace {

using realtime::Time;

/// Nobody else is waiting, so after a long pause the game loses time instead of racing to catch up.
constexpr Time kLongestStep = std::chrono::seconds(1);

/// A session that confirms its own ticks.
class LocalSession final : public Session {
 public:
  LocalSession(const AssetDatabase& assets, Bytes config, SessionCallbacks& callbacks, ByteSpan snapshot)
      : Session(assets, callbacks), config_(std::move(config)), snapshot_(snapshot.begin(), snapshot.end()) {
    tick_.Arrive(kSlot, "");
  }

 private:
  static constexpr int kSlot = 0;

  void TryToBegin(Time) override {
    std::unique_ptr<Timeline> timeline;
    try {
      timeline = std::make_unique<Timeline>(assets_, config_, kSlot);
      if (!snapshot_.empty()) timeline->Restore(snapshot_);
    } catch (const std::exception& error) {
      return Fail(error.what());
    }
    // Both counters continue from the timeline's frame, which after a restore need not be the
    // first one.
    tick_.Number = timeline->Verified().Number;
    time_ = realtime::TimeOfTick(tick_.Number);
    Begin(std::move(timeline), !snapshot_.empty());
  }

  void Advance(Time elapsed) override {
    time_ += std::min(elapsed, kLongestStep);
    const int64_t last = realtime::TickAt(time_);
    if (last > tick_.Number) {
      tick_.Inputs[kSlot] = realtime::PackedInput(PollInput());
      while (tick_.Number + 1 < last) ConfirmTick();
      // From tick 10 with 13 due, the loop confirms 11 and 12. Frame 12 is then kept as the
      // previous one before 13 is confirmed and copied, so that showing can blend from 12 to 13.
      timeline_->RollBack();
      timeline_->KeepPrevious();
      ConfirmTick();
      timeline_->RollBack();
    }
    SetPresent(time_);
  }

  void ConfirmTick() {
    tick_.Step();
    // One command and one record at most go into a tick, and the rest wait for later ticks.
    if (std::optional<Bytes> command = TakeCommand()) tick_.Commands.push_back({kSlot, std::move(*command)});
    if (std::optional<Bytes> record = TakeRecord()) tick_.Records.push_back({kSlot, std::move(*record)});
    timeline_->Verify(tick_, false);
  }

  Bytes config_;
  Bytes snapshot_;
  realtime::ConfirmedTick tick_;
  Time time_{0};
};

}  // namespace

std::unique_ptr<Session> Session::StartLocal(const AssetDatabase& assets, const RuntimeConfig& config,
                                             SessionCallbacks& callbacks, ByteSpan snapshot) {
  return std::make_unique<LocalSession>(assets, RuntimeConfig::ToByteArray(config), callbacks, snapshot);
}

}  // namespace tandemere::lockstep
