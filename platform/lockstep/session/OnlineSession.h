#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "platform/lockstep/session/Session.h"
#include "platform/lockstep/session/Timeline.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "platform/realtime/protocol/Messages.h"

namespace tandemere::lockstep {

/// This device's present in a networked game, counted from tick 0. It runs just far enough ahead of the service for
/// each input to arrive before its tick is confirmed, and follows changes of the link by running slightly fast or slow.
class PlayClock {
 public:
  using Time = realtime::Time;

  explicit PlayClock(int max_input_delay) : max_input_delay_(max_input_delay) {}

  /// `arrival` is the game time at which a message sent now reaches the service.
  void Advance(Time elapsed, Time arrival, Time round_trip);

  Time Now() const { return now_; }
  /// Ticks by which a polled input is put off.
  int InputDelay() const { return input_delay_; }

 private:
  void ChooseInputDelay(Time round_trip);

  int max_input_delay_;
  bool is_set_ = false;
  Time now_{0};
  Time frame_time_{0};
  int input_delay_ = 0;
};

/// The local player's recent input, as it was sent to the service and as prediction replays it.
class LocalInput {
 public:
  /// The input holds from `tick`, or from just after the previous sample if that is later.
  void Add(int tick, realtime::PackedInput input);
  /// Empty before the first sample.
  realtime::ByteView At(int tick) const;
  /// What to send now. It repeats earlier samples, in case their own message was lost.
  std::vector<realtime::InputSample> Newest() const;
  /// Forgets what no tick after `verified_tick` needs.
  void Trim(int verified_tick);

 private:
  std::deque<realtime::InputSample> samples_;
};

/// A session whose ticks the realtime service confirms. Messages are only put by when they arrive; all simulating, and
/// every callback, happens in the update.
class OnlineSession final : public Session, private realtime::GameListener {
 public:
  OnlineSession(const AssetDatabase& assets, Bytes config, SessionCallbacks& callbacks,
                realtime::RealtimeClient& client, const SessionConfig& tuning);
  ~OnlineSession() override;

 private:
  using Time = realtime::Time;

  void Receive(realtime::GameStarted message) override;
  void Receive(realtime::TickBatch message) override;
  void Receive(realtime::SnapshotWanted message) override;
  void Receive(realtime::Snapshot message) override;
  void Receive(realtime::ChecksumMismatch message) override;
  void OnRoomLost() override { client_ = nullptr; }

  void TryToBegin(Time elapsed) override;
  void Advance(Time elapsed) override;
  void Leave() override;

  bool HasFirstFrame(Timeline& timeline);
  bool StepConfirmed();
  void VerifyConfirmedTicks();
  void ReportChecksum();
  int ChooseTarget();
  void SendInput(int tick);
  void SendQueued(int tick, size_t window);
  void PredictUpTo(int target);
  void SendWantedSnapshot();
  void ReportMismatch();
  void Send(const realtime::ClientMessage& message, realtime::Delivery delivery = realtime::Delivery::Reliable);

  /// Null once the room is lost.
  realtime::RealtimeClient* client_ = nullptr;
  SessionConfig tuning_;
  Time waited_{0};

  std::optional<realtime::GameStarted> start_;
  /// Made for `start_`, and handed over once it has its first frame.
  std::unique_ptr<Timeline> starting_timeline_;
  std::optional<realtime::Snapshot> snapshot_;
  std::optional<int> wanted_snapshot_tick_;
  std::optional<realtime::ChecksumMismatch> mismatch_;

  /// The tick of the verified frame, and the encoded ticks that have arrived after it.
  realtime::ConfirmedTick confirmed_;
  std::deque<Bytes> unverified_;

  PlayClock clock_;
  LocalInput input_;
  /// Sent and not yet confirmed, oldest first. The predicted frame has seen the first `predicted_commands_` of them.
  std::deque<realtime::PlayerCommand> commands_;
  size_t predicted_commands_ = 0;
  size_t unconfirmed_records_ = 0;

  /// Copies of the frames whose checksums the service may still object to.
  std::array<std::unique_ptr<Frame>, 4> checked_frames_;
};

}  // namespace tandemere::lockstep
