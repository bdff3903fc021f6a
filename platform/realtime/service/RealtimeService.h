#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/realtime/protocol/Sealing.h"
#include "platform/realtime/service/HostedRoom.h"
#include "platform/realtime/transport/Transport.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {

/// A rate limit: so much a second, with up to `burst` saved up. It starts full.
class Allowance {
 public:
  Allowance(int64_t per_second, int64_t burst) : per_second_(per_second), burst_(burst) {}

  /// False when the amount is more than is left.
  bool Spend(size_t amount, Time now) {
    refilled_at_ = std::max(refilled_at_, now) + TimeToEarn(static_cast<int64_t>(amount));
    return refilled_at_ - now <= TimeToEarn(burst_);
  }

 private:
  Time TimeToEarn(int64_t amount) const { return Time(std::chrono::seconds(amount)) / per_second_; }

  int64_t per_second_;
  int64_t burst_;
  Time refilled_at_{0};
};

/// What custom authentication needs. There are no defaults.
struct AuthenticationKeys {
  /// Checks tokens' signatures: a PEM public key for RS256 and ES256 tokens, any other text a shared secret for HS256.
  std::string TokenKey;
  /// Opens the boxes in which tokens arrive.
  ServiceKey SealingKey;
};

struct ServiceConfig {
  Address Listen;
  ConnectionLimits Connections;
  /// Without keys, a client that brings a token is refused, as it cannot be checked.
  std::optional<AuthenticationKeys> Keys;
  /// Apps that admit nobody without a token. Others check a token when they are given one.
  std::set<std::string> AppsRequiringToken;
};

/// The realtime service: admits clients, seats them in rooms and orders their games' input. Use it from one thread.
class RealtimeService {
 public:
  /// Null when the address cannot be bound, as when another service has it.
  static std::unique_ptr<RealtimeService> TryListen(Network& network, ServiceConfig config);

  RealtimeService(Network& network, std::unique_ptr<Transport> transport, ServiceConfig config);
  /// Tells the clients that the service has stopped.
  ~RealtimeService();

  /// Does what is due, without blocking.
  void Update();
  /// Updates, and sleeps while nothing happens, until `stop` is set by another thread or a signal handler.
  void Run(const std::atomic<bool>& stop);

  /// With the port that was picked, when the configured one was 0.
  Address ListeningOn() const { return {config_.Listen.Host, transport_->Port()}; }
  size_t ConnectionCount() const { return connections_.size(); }
  size_t RoomCount() const { return rooms_.size(); }

 private:
  enum class Stage : uint8_t { AwaitingHello, AwaitingCredentials, AtMaster, InRoom };

  struct Connection {
    Connection(PeerId peer, Time now);
    void Expect(Stage stage) const;

    PeerId Peer;
    Stage Progress = Stage::AwaitingHello;
    /// When the connection is given up. Only an admitted client's messages put this off.
    Time Deadline;
    Allowance MessageAllowance;
    Allowance ByteAllowance;
    Hello Identity;
    Bytes Nonce;
    HostedRoom* Room = nullptr;
  };

  void Handle(const TransportEvent& event);
  void HandleMessage(Connection& connection, ByteView bytes);
  void Admit(Connection& connection);
  void RefuseAuthentication(const Connection& connection, std::string reason);
  HostedRoom& FindOrCreateRoom(const RoomKey& key, const RoomOptions& options);
  void DismissLaggards();
  void CarryOutDismissals();
  void LogDisconnect(PeerId peer, DisconnectCause cause, std::string_view reason) const;
  void Close(PeerId peer);

  void Receive(Connection& connection, Goodbye message);
  void Receive(Connection& connection, Hello message);
  void Receive(Connection& connection, SealedCredentials message);
  void Receive(Connection& connection, Ping message);
  void Receive(Connection& connection, JoinRoom message);
  void Receive(Connection& connection, LeaveRoom message);
  void Receive(Connection& connection, StartGame message);
  template <typename GameMessage>
  void Receive(Connection& connection, GameMessage message);

  Network& network_;
  std::unique_ptr<Transport> transport_;
  ServiceConfig config_;
  Outbox outbox_;
  Time now_{0};
  Time next_inspection_{0};
  uint32_t last_game_id_ = 0;
  std::map<RoomKey, HostedRoom> rooms_;
  std::map<PeerId, Connection> connections_;
};

class RealtimeService;

/// A service over real UDP on a thread of its own, for a program that has other work to do. It runs until destroyed.
class ServiceThread {
 public:
  /// Listens before it returns. Null when the address cannot be bound, as when another service has it.
  static std::unique_ptr<ServiceThread> TryStart(ServiceConfig config);
  ~ServiceThread();

  const Address& ListeningOn() const { return address_; }

 private:
  ServiceThread();

  UdpNetwork network_;
  std::unique_ptr<RealtimeService> service_;
  Address address_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

/// The entry of the post data that holds the token.
inline constexpr char kTokenEntry[] = "kestryJwt";

/// Checks that a JSON Web Token is signed with `key` (see `AuthenticationKeys`), has an expiry that lies ahead, and has
/// the user as its subject. Answers what is wrong, in words that quote nothing from the token; none when it is good.
std::optional<std::string> FindTokenFault(const std::string& token, const std::string& key, const std::string& user_id);

}  // namespace tandemere::realtime
