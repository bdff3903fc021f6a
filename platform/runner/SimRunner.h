#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/scene/Fields.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::runner {

/// What a game is asked to record of itself for a replay. Games record nothing yet: the choice travels with the start.
enum class RecordingFlags : int32_t { None = 0, Input = 1, Checksums = 2, All = 3 };
TD_ENUM_NAMES(RecordingFlags, None, Input, Checksums, All)

/// How much of its recent past a game is asked to keep for an instant replay. Like the recording, only asked.
struct InstantReplaySettings {
  static void Describe(engine::Fields<InstantReplaySettings>& fields) {
    fields.Authored("enabled", &InstantReplaySettings::Enabled);
    fields.Authored("lengthSeconds", &InstantReplaySettings::LengthSeconds);
  }

  bool Enabled = false;
  float LengthSeconds = 2;

  friend bool operator==(const InstantReplaySettings&, const InstantReplaySettings&) = default;
};

/// Runs one session inside the engine: steps it each frame, publishes its callbacks and events, and loads and unloads
/// its map's scene. It and its game exist from StartGame until a shutdown has finished, whatever becomes of the
/// connection.
class SimRunner final : public core::Trackable, private lockstep::SessionCallbacks {
 public:
  struct StartParameters {
    /// Counts only if this device is the first to start the room's game.
    const lockstep::RuntimeConfig& Config;
    /// A client that is in a room and outlives the runner; null plays locally.
    realtime::RealtimeClient* NetworkClient = nullptr;
    lockstep::SessionConfig Tuning;
    /// The snapshot that a local game begins from, if any.
    std::span<const uint8_t> FrameData;
    /// The players that the game has room for, and how many of them play on this device: always one.
    int PlayerCount = lockstep::kMaxPlayers;
    int LocalPlayerCount = 1;
    RecordingFlags Recording = RecordingFlags::None;
    InstantReplaySettings InstantReplay;
  };

  /// The oldest runner there is, or null.
  static SimRunner* Default();
  static int ActiveRunnerCount();
  static SimRunner& StartGame(std::string id, const StartParameters& parameters);
  static void ShutdownAll();

  ~SimRunner() override;

  const std::string& Id() const { return id_; }
  lockstep::Session& Session() const { return *session_; }
  lockstep::SimGame& Game() const { return session_->Game(); }
  /// From the game's start, by when its scene has begun to load, until its shutdown.
  bool IsRunning() const { return session_->IsRunning(); }
  int PlayerCount() const { return player_count_; }
  int LocalPlayerCount() const { return local_player_count_; }
  RecordingFlags Recording() const { return recording_; }
  const InstantReplaySettings& InstantReplay() const { return instant_replay_; }
  /// Whether the map's scene has loaded and not yet begun to unload.
  bool IsSceneLoaded() const { return scene_state_ == SceneState::Loaded; }

  /// In the next frame, leaves the room and begins to unload the scene; the runner is gone once that is done.
  void Shutdown() { shutdown_requested_ = true; }

 private:
  friend class SimRunners;
  enum class SceneState : uint8_t { None, Loading, Loaded, Unloading };

  SimRunner(engine::Engine& engine, std::string id, const StartParameters& parameters);
  /// Answers whether the runner is finished.
  bool Update();
  void EndSession();
  void BeginSceneLoad();
  void BeginSceneUnload();
  void FinishSceneOperation();

  std::vector<uint8_t> PollInput(lockstep::SimGame& game) override;
  void OnGameStarted(lockstep::SimGame& game) override;
  void OnGameResynced(lockstep::SimGame& game) override;
  void OnEvent(const lockstep::EventBase& event) override;
  void OnChecksumError(lockstep::SimGame& game, const lockstep::ChecksumError& error) override;

  engine::Engine& engine_;
  SimCallbackDispatcher& callbacks_;
  EventDispatcher& events_;
  std::string id_;
  int player_count_;
  int local_player_count_;
  RecordingFlags recording_;
  InstantReplaySettings instant_replay_;
  std::string scene_name_;
  std::optional<engine::SceneOperation> scene_operation_;
  SceneState scene_state_ = SceneState::None;
  bool owns_scene_ = false;
  bool shutdown_requested_ = false;
  bool ended_ = false;
  /// Input without the repeatable mark is logged once.
  bool refused_input_ = false;
  std::unique_ptr<lockstep::Session> session_;
};

/// Owns the runners and steps them at the simulation stage of each frame.
class SimRunners final : public engine::Module {
 public:
  explicit SimRunners(engine::Engine& engine);

  /// Raised for a running game between its events and its view-update callback.
  core::Signal<SimRunner&> PlacingViews;

 private:
  friend class SimRunner;
  void Update();

  std::vector<std::unique_ptr<SimRunner>> runners_;
  core::Subscriptions subscriptions_;
};

/// Registers this layer's modules and components.
void RegisterRunner(engine::Engine& engine);

}  // namespace tandemere::runner
