/*
 * Runs a session through its states and carries data between the client and the simulation. Update
 * lets a subclass try to start, then advance, and afterwards delivers the raised events; Begin
 * wires SimGame to the timeline's frames. What the client sends waits in SimGame's queues until
 * the session takes it. The timeline simulates confirmed ticks on the verified frame and guesses
 * on the predicted one, which RollBack resets to the verified state.
 */
#include "platform/lockstep/session/Session.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/session/Timeline.h"
#include "platform/realtime/protocol/Limits.h"

namespace tandemere::lockstep {
namespace {

std::optional<Bytes> TakeFront(std::deque<Bytes>& queue) {
  if (queue.empty()) return std::nullopt;
  Bytes front = std::move(queue.front());
  queue.pop_front();
  return front;
}

bool Drop(const Command& command, std::string_view reason) {
  Log::Warning("SimGame::SendCommand: dropped {}: {}", core::TypeName(typeid(command)), reason);
  return false;
}

}  // namespace

Session::Session(const AssetDatabase& assets, SessionCallbacks& callbacks)
    : assets_(assets),
      callbacks_(callbacks),
      game_(*this),
      events_(std::make_unique<EventDelivery>(game_, callbacks)) {}

Session::~Session() = default;

void Session::Update(std::chrono::microseconds elapsed) {
  if (state_ == SessionState::Starting) TryToBegin(elapsed);
  if (!IsRunning()) return;
  Advance(elapsed);
  events_->Deliver(timeline_->Rules().Events(), timeline_->Verified().Number);
}

void Session::Shutdown() {
  if (state_ == SessionState::Failed || state_ == SessionState::ShutDown) return;
  // OnlineSession sends its last queued commands and records only while the session counts as
  // running, so the state changes after Leave.
  Leave();
  state_ = SessionState::ShutDown;
}

int64_t Session::ResimulatedTicks() const { return timeline_ ? timeline_->ResimulatedTicks() : 0; }

void Session::Begin(std::unique_ptr<Timeline> timeline, bool from_snapshot) {
  timeline_ = std::move(timeline);
  game_.simulation_ = &timeline_->Rules();
  game_.frames_ = {&timeline_->Verified(), &timeline_->Predicted(), &timeline_->PredictedPrevious()};
  game_.local_player_ = PlayerRef::FromSlot(timeline_->LocalSlot());
  state_ = SessionState::Running;

  // The state is already Running here, so the client may send commands from this callback. It may
  // also shut the session down, which the next line checks for.
  core::Guarded([this] { callbacks_.OnGameStarted(game_); });
  if (from_snapshot && IsRunning()) core::Guarded([this] { callbacks_.OnGameResynced(game_); });
}

void Session::Fail(std::string reason) {
  // Shutdown returns early for a failed session, so setting Failed first would skip Leave.
  Shutdown();
  state_ = SessionState::Failed;
  failure_ = std::move(reason);
  core::Log::Error("The game could not be started: " + failure_);
}

Bytes Session::PollInput() {
  Bytes input;
  core::Guarded([&] {
    // The result goes through a second variable, so a callback that throws or returns too much
    // leaves the input empty.
    Bytes polled = callbacks_.PollInput(game_);
    if (polled.size() > realtime::PackedInput::kCapacity) throw core::ArgumentError("The polled input is too long.");
    input = std::move(polled);
  });
  return input;
}

std::optional<Bytes> Session::TakeCommand() { return TakeFront(game_.commands_); }
std::optional<Bytes> Session::TakeRecord() { return TakeFront(game_.records_); }

void Session::SetPresent(std::chrono::microseconds time) {
  const realtime::Time begin = realtime::TimeOfTick(timeline_->Predicted().Number);
  const realtime::Time length = realtime::TimeOfTick(1);
  // Half a tick after the predicted frame's time this gives half of FP(1).Raw; an earlier time
  // gives 0, and more than a tick later gives 1. The product comes before the division because
  // dividing two times yields a whole number.
  game_.interpolation_factor_ = FP::FromRaw(std::clamp(time - begin, realtime::Time(0), length) * FP(1).Raw / length);
}

void EventDelivery::Deliver(EventQueue& events, int verified_tick) {
  for (const std::unique_ptr<EventBase>& event : events.Raised()) {
    // A synced event from a predicted frame is dropped without an entry and waits for a verified
    // frame to raise it.
    if (!(event->IsSynced() ? event->Verified : Remember(*event))) continue;
    event->Game = &game_;
    core::Guarded([&] { callbacks_.OnEvent(*event); });
  }
  events.Clear();
  ForgetUpTo(verified_tick);
}

bool EventDelivery::Remember(const EventBase& event) {
  // If prediction raises an event in tick 40, it is entered as false and delivered. When the
  // verified tick 40 raises an equal one, the entry turns true and the event isn't delivered
  // again.
  const auto [entry, is_new] = delivered_.try_emplace({event.Tick, event.Id, event.GetHashCode()}, false);
  if (event.Verified) entry->second = true;
  return is_new;
}

void EventDelivery::ForgetUpTo(int verified_tick) {
  while (!delivered_.empty() && delivered_.begin()->first.Tick <= verified_tick) {
    const auto entry = delivered_.extract(delivered_.begin());
    const auto report = entry.mapped() ? &SessionCallbacks::OnEventConfirmed : &SessionCallbacks::OnEventCanceled;
    core::Guarded([&] { (callbacks_.*report)(game_, entry.key()); });
  }
}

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
      // RollBack brings the predicted frame to the tick before the last, which must be kept as the
      // previous one before the last tick is confirmed.
      timeline_->RollBack();
      timeline_->KeepPrevious();
      ConfirmTick();
      timeline_->RollBack();
    }
    // This also runs when no tick was due, so that the interpolation goes on between ticks.
    SetPresent(time_);
  }

  void ConfirmTick() {
    tick_.Step();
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

const RuntimeConfig* SimGame::Config() const { return simulation_ ? simulation_->Context().Config.get() : nullptr; }

// The command is encoded at once, so later changes to it have no effect. True means only that it
// was queued for a later tick.
bool SimGame::SendCommand(const Command& command) {
  if (!session_.IsRunning()) return Drop(command, "The game is not running");
  try {
    // One routine both reads and writes a command, so it cannot be const; writing changes nothing.
    std::optional<Bytes> bytes = simulation_->Commands().Encode(const_cast<Command&>(command));
    if (!bytes) return Drop(command, "It is not registered in this game mode");
    if (bytes->size() > realtime::kMaxPayloadBytes) return Drop(command, "It is too long");
    commands_.push_back(std::move(*bytes));
    return true;
  } catch (const SerializationError& error) {
    return Drop(command, error.what());
  }
}

void SimGame::SendPlayerData(const RuntimePlayer& player) {
  // This stands in for the length check that SendCommand makes at run time.
  static_assert(kMaxRecordBytes <= realtime::kMaxPayloadBytes);
  records_.push_back(RuntimePlayer::ToByteArray(player));
}

void SimGame::SetPredictionArea(FPVector3 center, FP radius) {
  if (simulation_) simulation_->Context().PredictionArea = PredictionArea{center, radius};
}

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
  // KeepPrevious works from the predicted frame, so RollBack has to bring the restored state there
  // first.
  RollBack();
  KeepPrevious();
}

void Timeline::Verify(const realtime::ConfirmedTick& tick, bool checks_records) {
  AssumeInputsOf(tick);
  // AssumeInputsOf clears this flag and replaces each slot's entry, along with the last tick's
  // command and record, so it has to run before anything is set here.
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
  // The other slots keep what the last AssumeInputsOf gave them, so each is guessed to repeat its
  // confirmed input.
  input_.Players[local_slot_].Input = local_input;
  input_.Players[local_slot_].Command = local_command;
  simulation_.Simulate(*predicted_, input_);
  // With ticks up to 20 predicted before, a rollback to 17 makes 18, 19 and 20 count as simulated
  // again, while 21 only moves the mark.
  if (predicted_->Number <= furthest_predicted_) ++resimulated_ticks_;
  furthest_predicted_ = std::max(furthest_predicted_, predicted_->Number);
}

}  // namespace tandemere::lockstep
