#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/session/Session.h"
#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::testing_support {

/// Everything that says which game a device plays, and where. The assets and the configuration outlive the device.
struct DeviceSetup {
  const lockstep::AssetDatabase* Assets = nullptr;
  const lockstep::RuntimeConfig* Config = nullptr;
  realtime::AppSettings App = {.AppId = "test"};
  realtime::Room Room = {.Name = "room"};
  lockstep::SessionConfig Tuning = {};
};

/// A real realtime client and session on any network. Once told to join it connects, enters the room and starts the
/// game by itself; a test steers it through the fields below and looks at its frames.
class TestDevice final : private realtime::RealtimeCallbacks, private lockstep::SessionCallbacks {
 public:
  TestDevice(realtime::Network& network, DeviceSetup setup, std::string user_id);

  DeviceSetup Setup;
  /// What every poll answers, in the game's wire form.
  std::vector<uint8_t> Input;
  /// Each time a game starts: the place to send the player record.
  std::function<void(TestDevice&)> Started;
  /// Before each update of a running session.
  std::function<void(TestDevice&)> Playing;
  std::function<void(const lockstep::EventBase&)> EventDelivered;

  /// By tick, over all of the device's sessions.
  std::map<int, uint64_t> Checksums;
  std::vector<lockstep::ChecksumError> ChecksumErrors;
  std::optional<realtime::DisconnectCause> LastDisconnect;
  int Polls = 0;
  int Resyncs = 0;

  /// Also joins again after a leave or a lost connection.
  void Join();
  /// Shuts the session down, which leaves the room.
  void Leave();
  /// One engine frame.
  void Update(realtime::Time elapsed);

  const std::string& UserId() const { return client_.UserId(); }
  realtime::RealtimeClient& Client() { return client_; }
  /// Whether a session runs and still has its room.
  bool IsPlaying() const;

  // These throw when there is no session, or it has not started.
  lockstep::Session& Session() const;
  lockstep::SimGame& Game() const { return Session().Game(); }
  lockstep::PlayerRef Player() const;
  const lockstep::Frame& Verified() const;
  const lockstep::Frame& Predicted() const;

 private:
  void OnConnectedToMaster() override;
  void OnRoomJoined() override;
  void OnDisconnected(realtime::DisconnectCause cause) override { LastDisconnect = cause; }

  std::vector<uint8_t> PollInput(lockstep::SimGame&) override;
  void OnGameStarted(lockstep::SimGame&) override;
  void OnGameResynced(lockstep::SimGame&) override { ++Resyncs; }
  void OnEvent(const lockstep::EventBase& event) override;
  void OnChecksumComputed(lockstep::SimGame&, int tick, uint64_t checksum) override { Checksums[tick] = checksum; }
  void OnChecksumError(lockstep::SimGame&, const lockstep::ChecksumError& error) override;

  realtime::RealtimeClient client_;
  std::unique_ptr<lockstep::Session> session_;
  bool wants_room_ = false;
};

/// Empty when the devices' checksums are equal on every tick that two of them have one for, and those still playing
/// have at least one such tick in common; otherwise what is wrong.
std::string FindDisagreement(const std::vector<const TestDevice*>& devices);

}  // namespace tandemere::testing_support
