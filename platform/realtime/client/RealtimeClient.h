#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/client/ClientSettings.h"
#include "platform/realtime/client/GameListener.h"
#include "platform/realtime/client/RealtimeCallbacks.h"
#include "platform/realtime/client/ServiceClock.h"

namespace tandemere::realtime {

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
