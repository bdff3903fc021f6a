#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/protocol/Messages.h"
#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// Which service to connect to, and as which app. Clients meet only when their app id and version are equal.
struct AppSettings {
  std::string AppId;
  std::string AppVersion;
  Address Service;
  /// The service's public key in hexadecimal. Custom authentication fails without it: no token travels unsealed.
  std::string ServicePublicKey;
};

enum class AuthenticationType : uint8_t { None, Custom };

/// Who the client says it is, and its proof.
struct AuthenticationValues {
  /// When it is empty at connecting, a random one is made.
  std::string UserId;
  AuthenticationType Type = AuthenticationType::None;
  /// Sent only with custom authentication.
  std::map<std::string, std::string> PostData;
};

/// A room to join or create, or the room that the client is in.
struct Room {
  std::string Name;
  RoomOptions Options;
};

/// Receives the messages of a room's game, inside `RealtimeClient::Service`. Throwing `ProtocolError` disconnects.
class GameListener {
 public:
  virtual ~GameListener() = default;

  virtual void Receive(GameStarted message) = 0;
  virtual void Receive(TickBatch message) = 0;
  virtual void Receive(SnapshotWanted message) = 0;
  virtual void Receive(Snapshot message) = 0;
  virtual void Receive(ChecksumMismatch message) = 0;
  /// The client is out of the room, or is being destroyed, and has forgotten this listener.
  virtual void OnRoomLost() = 0;
};

/// What a `RealtimeClient` reports, always from inside its `Service` call. A callback may call the client.
/// The service has no regions, friend lists or random joins, so the three callbacks about those never fire.
class RealtimeCallbacks {
 public:
  virtual ~RealtimeCallbacks() = default;

  /// The service answered; the client is not admitted yet.
  virtual void OnConnected() {}
  /// Rooms can be joined: after connecting, and again after leaving a room.
  virtual void OnConnectedToMaster() {}
  /// Once for each connection or attempt, however it ended.
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  /// The token was accepted; the map holds the proven "userId".
  virtual void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& /*response*/) {}
  /// `OnDisconnected` follows.
  virtual void OnCustomAuthenticationFailed(const std::string& /*message*/) {}
  /// `OnRoomJoined` follows.
  virtual void OnRoomCreated() {}
  /// The codes are those of `RoomErrorCode`. After either failure the client is idle at the master again.
  virtual void OnRoomCreationFailed(int16_t /*code*/, const std::string& /*message*/) {}
  virtual void OnRoomJoined() {}
  virtual void OnRoomJoinFailed(int16_t /*code*/, const std::string& /*message*/) {}
  /// After `LeaveRoom` only; a lost connection raises just `OnDisconnected`.
  virtual void OnRoomLeft() {}
};

/// What the last few seconds of pings say about the service's clock and the way there.
class ServiceClock {
 public:
  /// `sent` and `answered` are on this device's clock, `arrived` on the service's.
  void AddSample(Time sent, Time arrived, Time answered);

  bool IsKnown() const { return !samples_.empty(); }
  /// The service's time by which a message sent at `now` has all but surely arrived. It is measured directly, so it
  /// holds even when the two directions differ in speed.
  Time ArrivalTime(Time now) const { return now + arrival_offset_; }
  /// The median; 0 until it is known.
  Time RoundTrip() const { return round_trip_; }

 private:
  struct Sample {
    Time ArrivalOffset;
    Time RoundTrip;
  };

  Time Percentile(Time Sample::*field, size_t percent) const;

  std::deque<Sample> samples_;
  Time arrival_offset_{0};
  Time round_trip_{0};
};

enum class ClientState : uint8_t { Disconnected, Connecting, AtMaster, JoiningRoom, InRoom, LeavingRoom };

/// One device's connection to the realtime service. Nothing blocks: an operation is a request, and its outcome reaches
/// the callback targets inside a later `Service` call. Use it from one thread.
class RealtimeClient {
 public:
  explicit RealtimeClient(Network& network);
  ~RealtimeClient();
  RealtimeClient(const RealtimeClient&) = delete;
  RealtimeClient& operator=(const RealtimeClient&) = delete;

  /// Read at each connect; disconnecting keeps them.
  AuthenticationValues AuthValues;

  /// Sends, receives and runs the callbacks. Call it every frame.
  void Service();

  /// False unless the client is disconnected.
  bool ConnectUsingSettings(const AppSettings& settings);
  /// Does nothing when the client is disconnected already. What was sent before still goes out.
  void Disconnect(DisconnectCause cause = DisconnectCause::ByClientLogic);
  /// False unless the client is idle at the master.
  bool JoinOrCreateRoom(const Room& room);
  /// Gives the seat up for good and returns to the master. False unless the client is in a room.
  bool LeaveRoom();
  /// While on, nothing gets through in either direction.
  void SimulateConnectionLoss(bool lost);

  /// A target is not owned. It may be added or removed at any time, also during a callback.
  void AddCallbackTarget(RealtimeCallbacks& target);
  void RemoveCallbackTarget(RealtimeCallbacks& target);

  ClientState State() const { return state_; }
  const std::string& UserId() const { return AuthValues.UserId; }
  /// Null outside a room.
  const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
  const ServiceClock& Clock() const { return clock_; }
  /// The network's time at the last `Service`: the moment up to which everything received has been handed on.
  Time LastServiced() const { return last_serviced_; }

  // For the session that plays the room's game.

  /// Asks for a slot in the game, which `config` sets up if it is not running yet. The listener is kept until the room
  /// is left or lost. False outside a room, and after the first call in a room.
  bool StartGame(GameListener& listener, Bytes config);
  void Send(const ClientMessage& message, Delivery delivery = Delivery::Reliable);
  /// Puts what was sent on the wire without waiting for the next `Service`.
  void Flush();

 private:
  using Callback = std::function<void(RealtimeCallbacks&)>;

  void Raise(Callback callback) { pending_callbacks_.push_back(std::move(callback)); }
  void RunCallbacks();
  void KeepAlive();
  void Handle(const TransportEvent& event);
  void Expect(ClientState state) const;
  void FailAuthentication(const std::string& reason);
  void DropConnection(DisconnectCause cause);
  void ForgetRoom();

  void Receive(Goodbye message);
  void Receive(Challenge message);
  void Receive(Welcome message);
  void Receive(Pong message);
  void Receive(RoomJoined message);
  void Receive(RoomRefused message);
  void Receive(RoomLeft message);
  template <typename GameMessage>
  void Receive(GameMessage message);

  Network& network_;
  std::unique_ptr<Transport> transport_;
  AppSettings settings_;
  ClientState state_ = ClientState::Disconnected;
  PeerId service_ = 0;
  bool service_answered_ = false;
  Time last_serviced_{0};
  Time last_heard_{0};
  Time next_ping_{0};
  ServiceClock clock_;
  std::optional<Room> room_;
  GameListener* game_ = nullptr;
  std::vector<RealtimeCallbacks*> targets_;
  std::vector<Callback> pending_callbacks_;
};

}  // namespace tandemere::realtime
