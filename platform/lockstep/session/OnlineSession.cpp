#include "platform/lockstep/session/OnlineSession.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/realtime/protocol/Limits.h"

namespace tandemere::lockstep {
namespace {

/// A device that has fallen behind catches up over several frames instead of freezing for one.
constexpr int kMaxVerifiedTicksPerUpdate = 2 * kTicksPerSecond;

/// Unconfirmed commands, and likewise records. One goes into each tick, so this is plenty for any playable link.
constexpr size_t kSendWindow = 32;

bool HasPayloadOf(const std::vector<realtime::SlotPayload>& payloads, int slot) {
  return std::ranges::find(payloads, slot, &realtime::SlotPayload::Slot) != payloads.end();
}

}  // namespace

std::unique_ptr<Session> Session::StartOnline(const AssetDatabase& assets, const RuntimeConfig& config,
                                              SessionCallbacks& callbacks, realtime::RealtimeClient& client,
                                              const SessionConfig& tuning) {
  return std::make_unique<OnlineSession>(assets, RuntimeConfig::ToByteArray(config), callbacks, client, tuning);
}

OnlineSession::OnlineSession(const AssetDatabase& assets, Bytes config, SessionCallbacks& callbacks,
                             realtime::RealtimeClient& client, const SessionConfig& tuning)
    : Session(assets, callbacks), tuning_(tuning), clock_(tuning.MaxInputDelay) {
  if (client.StartGame(*this, std::move(config))) client_ = &client;
}

OnlineSession::~OnlineSession() { Shutdown(); }

// ---- Receiving ----

void OnlineSession::Receive(realtime::GameStarted message) {
  if (IsRunning() || message.Slot >= kMaxPlayers || message.Tick < 0) throw realtime::ProtocolError("a bad start");
  confirmed_ = {};
  confirmed_.Step(message.Roster);
  confirmed_.Number = message.Tick;
  unverified_.clear();
  starting_timeline_.reset();
  snapshot_.reset();
  start_ = std::move(message);
}

void OnlineSession::Receive(realtime::TickBatch message) {
  if (!start_ || message.GameId != start_->GameId) return;
  // Ticks come more than once and out of order. Whatever is skipped here comes again, reliably.
  int64_t number = message.FirstTick;
  for (Bytes& tick : message.Ticks) {
    if (number++ == confirmed_.Number + std::ssize(unverified_) + 1) unverified_.push_back(std::move(tick));
  }
}

void OnlineSession::Receive(realtime::SnapshotWanted message) {
  // The service asks anyone to whom it has sent a snapshot; a refusal of that snapshot withdraws the question.
  if (IsRunning() || snapshot_ || (start_ && start_->Tick == 0)) wanted_snapshot_tick_ = message.Tick;
}

void OnlineSession::Receive(realtime::Snapshot message) {
  if (IsRunning() || !start_ || message.Tick < start_->Tick) throw realtime::ProtocolError("an unwanted snapshot");
  snapshot_ = std::move(message);
}

void OnlineSession::Receive(realtime::ChecksumMismatch message) { mismatch_ = std::move(message); }

// ---- Starting and leaving ----

void OnlineSession::TryToBegin(Time elapsed) {
  if (!client_) return Fail("The client is not in a room, or is playing in it already.");
  if (start_ && client_->Clock().IsKnown()) {
    try {
      if (!starting_timeline_) starting_timeline_ = std::make_unique<Timeline>(assets_, start_->Config, start_->Slot);
    } catch (const std::exception& error) {
      return Fail(error.what());
    }
    if (HasFirstFrame(*starting_timeline_)) return Begin(std::move(starting_timeline_), start_->Tick != 0);
  }
  waited_ += elapsed;
  if (waited_ >= tuning_.StartTimeout) Fail(start_ ? "No snapshot arrived in time." : "The service did not answer.");
}

bool OnlineSession::HasFirstFrame(Timeline& timeline) {
  if (start_->Tick == 0) return true;
  if (!snapshot_ || snapshot_->Tick > confirmed_.Number + std::ssize(unverified_)) return false;

  const realtime::Snapshot snapshot = *std::exchange(snapshot_, std::nullopt);
  try {
    timeline.Restore(snapshot.Data);
    if (timeline.Verified().Number != snapshot.Tick) throw SerializationError("It is of another tick");
  } catch (const std::exception& error) {
    Log::Warning("OnlineSession::HasFirstFrame: refused a snapshot: {}", error.what());
    wanted_snapshot_tick_.reset();
    Send(realtime::SnapshotRefused{});
    return false;
  }
  while (confirmed_.Number < snapshot.Tick) {
    if (!StepConfirmed()) return false;
  }
  return true;
}

void OnlineSession::Leave() {
  if (!client_) return;
  // The service confirms these before it lets the slot depart.
  if (IsRunning()) SendQueued(timeline_->Predicted().Number, realtime::kMaxQueuedPayloads);
  client_->LeaveRoom();
}

// ---- Running ----

void OnlineSession::Advance(Time elapsed) {
  const int verified_before = confirmed_.Number;
  const int predicted_before = timeline_->Predicted().Number;
  VerifyConfirmedTicks();
  SendWantedSnapshot();

  if (client_) {
    const realtime::ServiceClock& link = client_->Clock();
    clock_.Advance(elapsed, link.ArrivalTime(client_->LastServiced()) - start_->Epoch, link.RoundTrip());
  }
  const int target = ChooseTarget();
  const int input_tick = std::max(predicted_before, confirmed_.Number) + 1 + clock_.InputDelay();
  if (target > predicted_before) SendInput(input_tick);
  SendQueued(input_tick, kSendWindow);
  if (client_) client_->Flush();

  // Even a right guess is thrown away, since some rules run on verified frames only.
  if (confirmed_.Number != verified_before) {
    timeline_->RollBack();
    predicted_commands_ = 0;
  }
  PredictUpTo(target);
  SetPresent(clock_.Now());
  ReportMismatch();
}

bool OnlineSession::StepConfirmed() {
  try {
    confirmed_.Step(unverified_.front());
    unverified_.pop_front();
    return true;
  } catch (const realtime::ProtocolError& error) {
    Log::Warning("OnlineSession::StepConfirmed: the service sent a bad tick: {}", error.what());
    unverified_.clear();
    if (client_) client_->Disconnect(realtime::DisconnectCause::ProtocolViolation);
    return false;
  }
}

void OnlineSession::VerifyConfirmedTicks() {
  for (int count = 0; count < kMaxVerifiedTicksPerUpdate && !unverified_.empty() && StepConfirmed(); ++count) {
    timeline_->Verify(confirmed_, start_->IsAuthenticated);
    if (!commands_.empty() && HasPayloadOf(confirmed_.Commands, start_->Slot)) commands_.pop_front();
    if (unconfirmed_records_ > 0 && HasPayloadOf(confirmed_.Records, start_->Slot)) --unconfirmed_records_;
    if (confirmed_.Number % realtime::kChecksumInterval == 0) ReportChecksum();
  }
  input_.Trim(confirmed_.Number);
}

void OnlineSession::ReportChecksum() {
  const Frame& frame = timeline_->Verified();
  std::ranges::rotate(checked_frames_, checked_frames_.begin() + 1);
  if (!checked_frames_.back()) checked_frames_.back() = timeline_->Rules().CreateFrame();
  checked_frames_.back()->CopyFrom(frame);

  const uint64_t checksum = frame.Checksum();
  Send(realtime::ChecksumReport{frame.Number, checksum});
  core::Guarded([&] { callbacks_.OnChecksumComputed(Game(), frame.Number, checksum); });
}

int OnlineSession::ChooseTarget() {
  const int verified = timeline_->Verified().Number;
  const int64_t due = realtime::TickAt(clock_.Now());
  // While confirmed ticks are waiting to be verified, guessing them would be wasted.
  const bool is_catching_up = !unverified_.empty();
  const int limit = verified + (is_catching_up ? 1 : std::max(1, tuning_.MaxPrediction));
  stalling_ = !client_ || (due > limit && !is_catching_up);
  // What is shown never goes back in time.
  return std::max(timeline_->Predicted().Number, static_cast<int>(std::clamp<int64_t>(due, verified + 1, limit)));
}

void OnlineSession::SendInput(int tick) {
  input_.Add(tick, realtime::PackedInput(PollInput()));
  Send(realtime::InputSamples{start_->GameId, input_.Newest()}, realtime::Delivery::Unreliable);
}

void OnlineSession::SendQueued(int tick, size_t window) {
  while (unconfirmed_records_ < window) {
    std::optional<Bytes> record = TakeRecord();
    if (!record) break;
    ++unconfirmed_records_;
    Send(realtime::PlayerRecord{{tick, std::move(*record)}});
  }
  while (commands_.size() < window) {
    std::optional<Bytes> command = TakeCommand();
    if (!command) break;
    commands_.push_back({{commands_.empty() ? tick : std::max(tick, commands_.back().Tick + 1), std::move(*command)}});
    Send(commands_.back());
  }
}

void OnlineSession::PredictUpTo(int target) {
  timeline_->AssumeInputsOf(confirmed_);
  for (int tick = timeline_->Predicted().Number + 1; tick <= target; ++tick) {
    // A command that missed its tick is expected in the first one that is still open, as the service would place it.
    const bool has_command = predicted_commands_ < commands_.size() && commands_[predicted_commands_].Tick <= tick;
    if (tick == target) timeline_->KeepPrevious();
    timeline_->Predict(input_.At(tick), has_command ? ByteSpan(commands_[predicted_commands_++].Data) : ByteSpan());
  }
}

void OnlineSession::SendWantedSnapshot() {
  const Frame& frame = timeline_->Verified();
  if (!wanted_snapshot_tick_ || frame.Number < *wanted_snapshot_tick_) return;
  wanted_snapshot_tick_.reset();
  Bytes snapshot = frame.Snapshot();
  if (snapshot.size() > realtime::kMaxSnapshotBytes) {
    return Log::Error("OnlineSession::SendWantedSnapshot: a frame of {} bytes is too large to send", snapshot.size());
  }
  Send(realtime::Snapshot{frame.Number, std::move(snapshot)});
}

void OnlineSession::ReportMismatch() {
  if (!mismatch_) return;
  const realtime::ChecksumMismatch mismatch = *std::exchange(mismatch_, std::nullopt);
  const auto kept =
      std::ranges::find_if(checked_frames_, [&](const auto& f) { return f && f->Number == mismatch.Tick; });
  const Frame& frame = kept != checked_frames_.end() ? **kept : timeline_->Verified();

  ChecksumError error{.Tick = mismatch.Tick, .DumpTick = frame.Number, .FrameDump = frame.Dump()};
  for (const auto& [slot, checksum] : mismatch.Checksums)
    error.Checksums.push_back({PlayerRef::FromSlot(slot), checksum});
  core::Guarded([&] { callbacks_.OnChecksumError(Game(), error); });
}

void OnlineSession::Send(const realtime::ClientMessage& message, realtime::Delivery delivery) {
  if (client_) client_->Send(message, delivery);
}

namespace {

constexpr ptrdiff_t kSamplesPerMessage = 4;

}  // namespace

void LocalInput::Add(int tick, realtime::PackedInput input) {
  samples_.push_back({samples_.empty() ? tick : std::max(tick, samples_.back().Tick + 1), input});
}

realtime::ByteView LocalInput::At(int tick) const {
  const auto sample =
      std::find_if(samples_.rbegin(), samples_.rend(), [tick](const auto& s) { return s.Tick <= tick; });
  return sample == samples_.rend() ? realtime::ByteView() : sample->Input.View();
}

std::vector<realtime::InputSample> LocalInput::Newest() const {
  return {samples_.end() - std::min(std::ssize(samples_), kSamplesPerMessage), samples_.end()};
}

void LocalInput::Trim(int verified_tick) {
  while (std::ssize(samples_) > kSamplesPerMessage && samples_[1].Tick <= verified_tick) samples_.pop_front();
}

namespace {

using namespace std::chrono_literals;
using realtime::Time;

constexpr Time kSafetyMargin = 8ms;
/// A longer frame is a hitch, not the frame rate.
constexpr Time kLongestFrame = 100ms;
constexpr int kFramesAveraged = 8;
/// The clock changes speed by at most one part in this many, which the eye doesn't notice.
constexpr int kSlew = 16;
/// When it is further off than this, it jumps.
constexpr Time kJumpThreshold = 250ms;
/// Latency up to this many ticks is hidden by prediction alone.
constexpr int kUndelayedTicks = 7;

}  // namespace

void PlayClock::Advance(Time elapsed, Time arrival, Time round_trip) {
  frame_time_ += (std::min(elapsed, kLongestFrame) - frame_time_) / (is_set_ ? kFramesAveraged : 1);
  ChooseInputDelay(round_trip);

  // An input counts from the first of its frame's ticks, which lies up to a frame in the past.
  const Time wanted = arrival + frame_time_ + kSafetyMargin - realtime::TimeOfTick(input_delay_);
  now_ += elapsed;
  const Time error = wanted - now_;
  const bool jumps = !is_set_ || std::chrono::abs(error) > kJumpThreshold;
  now_ += jumps ? error : std::clamp(error, -elapsed / kSlew, elapsed / kSlew);
  is_set_ = true;
}

void PlayClock::ChooseInputDelay(Time round_trip) {
  const int64_t excess = realtime::TickAt(round_trip + frame_time_) - kUndelayedTicks;
  const auto delay = static_cast<int>(std::clamp<int64_t>(excess, 0, max_input_delay_));
  // A link on the edge between two delays would otherwise flip between them.
  if (!is_set_ || std::abs(delay - input_delay_) > 1) input_delay_ = delay;
}

}  // namespace tandemere::lockstep
