#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class Command;
class EventBase;
class Frame;
class RuntimeConfig;
class RuntimePlayer;
class Session;
class Simulation;

/// A game's frames. All are null until it has started, and keep their addresses from then on.
struct GameFrames {
  /// The newest frame that ran on confirmed input: the same on every device.
  const Frame* Verified = nullptr;
  /// The frame to show, ahead of `Verified` on guessed input.
  const Frame* Predicted = nullptr;
  /// The tick before `Predicted`, to interpolate from.
  const Frame* PredictedPrevious = nullptr;
};

/// What client code sees of a session: the frames to read, and the way in for the local player's commands and record.
/// It lives as long as its session.
class SimGame {
 public:
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  lockstep::Session& Session() const { return session_; }
  const GameFrames& Frames() const { return frames_; }
  /// How far the present is from `PredictedPrevious` (0) towards `Predicted` (1).
  FP InterpolationFactor() const { return interpolation_factor_; }
  /// The configuration of whoever started the game first, which need not be this device's. Null until it has started.
  const RuntimeConfig* Config() const;

  /// Empty until the game has started; then the one player of this device.
  std::span<const PlayerRef> GetLocalPlayers() const { return {&local_player_, local_player_.IsValid() ? 1u : 0u}; }
  bool PlayerIsLocal(PlayerRef player) const { return player.IsValid() && player == local_player_; }

  /// Queues a command; one goes into each tick, in order. It is dropped with a warning, and false is answered, when the
  /// game isn't running, its mode doesn't register the command, or the command can't be written.
  bool SendCommand(const Command& command);
  /// Queues the local player's record, also before the game has started. Throws for a record that is too long.
  void SendPlayerData(const RuntimePlayer& player);
  /// Limits predicted frames to a sphere. Does nothing until the game has started.
  void SetPredictionArea(FPVector3 center, FP radius);

 private:
  friend class lockstep::Session;

  explicit SimGame(lockstep::Session& session) : session_(session) {}

  lockstep::Session& session_;
  Simulation* simulation_ = nullptr;
  GameFrames frames_;
  FP interpolation_factor_;
  PlayerRef local_player_;
  std::deque<std::vector<uint8_t>> commands_;
  std::deque<std::vector<uint8_t>> records_;
};

/// What tells one not-synced event from another across re-simulations.
struct EventKey {
  int Tick = 0;
  int Id = 0;
  int32_t Hash = 0;

  auto operator<=>(const EventKey&) const = default;
};

/// This device's verified frame differs from the other players'.
struct ChecksumError {
  struct PlayerChecksum {
    PlayerRef Player;
    uint64_t Checksum = 0;
  };

  int Tick = 0;
  /// Of everyone who reported one for that tick, this device included.
  std::vector<PlayerChecksum> Checksums;
  /// The number of the dumped frame: `Tick`, unless the report came so late that only a later frame was left.
  int DumpTick = 0;
  std::string FrameDump;
};

/// What a session tells its owner, always from inside `Session::Update`. A callback may send commands and records and
/// may shut the session down, but must not destroy it. What a callback throws is logged and the update goes on.
class SessionCallbacks {
 public:
  virtual ~SessionCallbacks() = default;

  /// The local player's input in the game's wire form, at most 64 bytes. Asked at most once an update, and only in an
  /// update that reaches a new tick; the answer holds for all of that update's ticks.
  virtual std::vector<uint8_t> PollInput(SimGame&) { return {}; }

  /// The game has its frames and its local player. Raised once, before any event.
  virtual void OnGameStarted(SimGame&) {}
  /// Follows `OnGameStarted` when the first frame came from a snapshot, so that its world was never announced by
  /// events.
  virtual void OnGameResynced(SimGame&) {}

  /// After the update's ticks, in raising order. `event.Game` is set.
  virtual void OnEvent(const EventBase& /*event*/) {}
  /// The tick of a not-synced event that was delivered is now verified, and raised it too, or did not.
  virtual void OnEventConfirmed(SimGame&, const EventKey&) {}
  virtual void OnEventCanceled(SimGame&, const EventKey&) {}

  /// Once a second in a networked game.
  virtual void OnChecksumComputed(SimGame&, int /*tick*/, uint64_t /*checksum*/) {}
  /// At most once for a session, which goes on running.
  virtual void OnChecksumError(SimGame&, const ChecksumError&) {}
};

}  // namespace tandemere::lockstep

namespace tandemere::realtime {
class RealtimeClient;
}

namespace tandemere::lockstep {

class AssetDatabase;
class EventDelivery;
class Timeline;

/// Tuning of a networked session. Devices need not agree on it.
struct SessionConfig {
  /// How many ticks the predicted frame may be ahead of the verified one before the session stalls.
  int MaxPrediction = 40;
  /// On a slow link the local input is put off by up to this many ticks, which spares as many of re-simulation.
  int MaxInputDelay = 6;
  std::chrono::microseconds StartTimeout = std::chrono::seconds(10);
};

enum class SessionState : uint8_t { Starting, Running, Failed, ShutDown };

/// One device's run of one game: it decides which ticks to simulate, with which input, and delivers their events.
/// The assets and the callbacks must outlive it. Destroying it shuts it down.
class Session {
 public:
  /// Plays the game of the room that `client` is in. `config` counts only if this device is the first to start it.
  static std::unique_ptr<Session> StartOnline(const AssetDatabase& assets, const RuntimeConfig& config,
                                              SessionCallbacks& callbacks, realtime::RealtimeClient& client,
                                              const SessionConfig& tuning = {});
  /// Plays alone in slot 0, without a service: every tick is verified at once. Begins from `snapshot` if there is one.
  static std::unique_ptr<Session> StartLocal(const AssetDatabase& assets, const RuntimeConfig& config,
                                             SessionCallbacks& callbacks, std::span<const uint8_t> snapshot = {});
  virtual ~Session();

  /// Call it once an engine frame, after the realtime client's `Service`, with the unscaled time since the last call.
  void Update(std::chrono::microseconds elapsed);
  /// Sends what is still queued and leaves the room. The frames stay readable. Harmless to repeat.
  void Shutdown();

  SimGame& Game() { return game_; }
  SessionState State() const { return state_; }
  bool IsRunning() const { return state_ == SessionState::Running; }
  /// Why the start failed, which has also been logged. A failed session has left its room.
  const std::string& Failure() const { return failure_; }
  /// Prediction has reached its limit and waits for the service. A session that has lost its room stalls for good.
  bool IsStalling() const { return IsRunning() && stalling_; }
  /// Predicted ticks that were thrown away and simulated again, since the start.
  int64_t ResimulatedTicks() const;

 protected:
  Session(const AssetDatabase& assets, SessionCallbacks& callbacks);

  /// Simulates what is due in a running session.
  virtual void Advance(std::chrono::microseconds elapsed) = 0;
  /// Called in each update of a starting session, until `Begin` or `Fail`.
  virtual void TryToBegin(std::chrono::microseconds elapsed) = 0;
  /// Called once, when the session ends.
  virtual void Leave() {}

  void Begin(std::unique_ptr<Timeline> timeline, bool from_snapshot);
  void Fail(std::string reason);
  std::vector<uint8_t> PollInput();
  std::optional<std::vector<uint8_t>> TakeCommand();
  std::optional<std::vector<uint8_t>> TakeRecord();
  /// `time` is the present, counted from tick 0; it places the view between the last two predicted frames.
  void SetPresent(std::chrono::microseconds time);

  const AssetDatabase& assets_;
  SessionCallbacks& callbacks_;
  std::unique_ptr<Timeline> timeline_;
  bool stalling_ = false;

 private:
  SimGame game_;
  SessionState state_ = SessionState::Starting;
  std::string failure_;
  std::unique_ptr<EventDelivery> events_;
};

class EventQueue;

/// Hands raised events to the client, leaving out those that a re-simulation merely raised again.
class EventDelivery {
 public:
  EventDelivery(SimGame& game, SessionCallbacks& callbacks) : game_(game), callbacks_(callbacks) {}

  /// Empties the queue.
  void Deliver(EventQueue& events, int verified_tick);

 private:
  /// Remembers a not-synced event, and answers whether it is new.
  bool Remember(const EventBase& event);
  void ForgetUpTo(int verified_tick);

  SimGame& game_;
  SessionCallbacks& callbacks_;
  /// The delivered events of ticks that may be simulated again, and whether a verified frame has raised them.
  std::map<EventKey, bool> delivered_;
};

}  // namespace tandemere::lockstep
