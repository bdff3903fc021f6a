/*
 * Turns transport events into admitted connections, rooms and games, on whichever thread calls
 * `Update`. A connection says hello, proves its user id with a sealed token if it claims to have
 * one, and then joins a room; a message that needs another stage raises a `ProtocolError`, which
 * ends the connection. Handlers queue dismissals in the outbox, and `CarryOutDismissals` closes
 * those peers once the handler has returned, since closing destroys the connection.
 * `ServiceThread` runs the loop on a thread of its own, and `FindTokenFault` decides whether a
 * token is accepted.
 */
#include "platform/realtime/service/RealtimeService.h"

#include <fmt/format.h>
#include <sodium.h>
#include <algorithm>
#include <jwt/jwt.hpp>

#include "platform/core/Log.h"

namespace tandemere::realtime {

namespace {

using namespace std::chrono_literals;

// Several times what a client needs that sends input, a command and a record in every tick.
constexpr int64_t kMessagesPerSecond = 500;
constexpr int64_t kMessageBurst = 1000;
constexpr int64_t kBytesPerSecond = 64 * 1024;
constexpr int64_t kByteBurst = 256 * 1024;

/// Room for a snapshot, and as much again for the ticks that queue up behind it.
constexpr size_t kMaxBacklogBytes = 2 * kMaxMessageBytes;

/// Keeps ticks coming on time during a flood.
constexpr int kMaxEventsPerUpdate = 4096;

// Deadlines and backlogs are looked at this often, so a dismissal for either can come about 100 ms
// late.
constexpr Time kInspectionInterval = 100ms;
constexpr Time kBusySleep = 3ms;
constexpr Time kIdleSleep = 50ms;

bool IsValidName(const std::string& name) { return !name.empty() && name.size() <= kMaxNameBytes; }

}  // namespace

// The deadline set here covers the whole handshake, since messages push it back only after
// admission.
RealtimeService::Connection::Connection(PeerId peer, Time now)
    : Peer(peer),
      Deadline(now + kKeepAliveTimeout),
      MessageAllowance(kMessagesPerSecond, kMessageBurst),
      ByteAllowance(kBytesPerSecond, kByteBurst) {}

void RealtimeService::Connection::Expect(Stage stage) const {
  if (Progress != stage) throw ProtocolError("a message is out of place");
}

std::unique_ptr<RealtimeService> RealtimeService::TryListen(Network& network, ServiceConfig config) {
  std::unique_ptr<Transport> transport = network.Listen(config.Listen, config.Connections);
  return transport ? std::make_unique<RealtimeService>(network, std::move(transport), std::move(config)) : nullptr;
}

RealtimeService::RealtimeService(Network& network, std::unique_ptr<Transport> transport, ServiceConfig config)
    : network_(network), transport_(std::move(transport)), config_(std::move(config)), outbox_(*transport_) {}

RealtimeService::~RealtimeService() {
  for (const auto& [peer, connection] : connections_) {
    outbox_.Send(peer, Goodbye{DisconnectCause::ServiceStopped, "The service has stopped."});
  }
  transport_->Flush();
}

void RealtimeService::Update() {
  now_ = network_.Now();
  for (int count = 0; count < kMaxEventsPerUpdate; ++count) {
    const std::optional<TransportEvent> event = transport_->Poll();
    if (!event) break;
    Handle(*event);
    // Done after each event, so that a replaced or misbehaving peer is closed before the next
    // event is handled.
    CarryOutDismissals();
  }

  for (auto& [key, room] : rooms_) room.Update(now_);
  if (now_ >= next_inspection_) {
    next_inspection_ = now_ + kInspectionInterval;
    DismissLaggards();
  }
  // Comes before rooms expire, so that a room emptied here can go in the same pass if its
  // time-to-live is zero.
  CarryOutDismissals();
  std::erase_if(rooms_, [this](const auto& entry) { return entry.second.HasExpired(now_); });
  transport_->Flush();
}

void RealtimeService::Run(const std::atomic<bool>& stop) {
  while (!stop) {
    Update();
    transport_->Wait(connections_.empty() ? kIdleSleep : kBusySleep);
  }
}

void RealtimeService::Handle(const TransportEvent& event) {
  switch (event.Type) {
    case TransportEvent::Kind::Connected: connections_.try_emplace(event.Peer, event.Peer, now_); break;
    case TransportEvent::Kind::Closed:
      // Logged before `Close`, which removes the connection that the log line is made from.
      LogDisconnect(event.Peer, DisconnectCause::Timeout, "The transport lost the connection.");
      Close(event.Peer);
      break;
    case TransportEvent::Kind::Received: try { HandleMessage(connections_.at(event.Peer), event.Message);
      } catch (const ProtocolError& error) {
        outbox_.Dismiss(event.Peer, DisconnectCause::ProtocolViolation, fmt::format("Bad traffic: {}.", error.what()));
      }
      break;
  }
}

void RealtimeService::HandleMessage(Connection& connection, ByteView bytes) {
  ClientMessage message = DecodeClientMessage(bytes);
  // A snapshot is free of charge: either the service asked for it, or it costs the sender the connection anyway.
  const size_t charge = std::holds_alternative<Snapshot>(message) ? 0 : bytes.size();
  // A snapshot still counts as one message. When the message count is used up, the bytes are not
  // charged.
  if (!connection.MessageAllowance.Spend(1, now_) || !connection.ByteAllowance.Spend(charge, now_)) {
    return outbox_.Dismiss(connection.Peer, DisconnectCause::Flooding, "Too much traffic.");
  }
  // Until admission the constructor's deadline stands, so pings, which are answered at any stage,
  // can't keep a half-finished handshake open.
  if (connection.Progress >= Stage::AtMaster) connection.Deadline = now_ + kKeepAliveTimeout;
  // Messages with an overload of their own go there; the rest belong to a game and take the
  // template. A goodbye destroys `connection`, so nothing may use it after this.
  std::visit([&](auto& body) { Receive(connection, std::move(body)); }, message);
}

void RealtimeService::Admit(Connection& connection) {
  connection.Progress = Stage::AtMaster;
  // `HandleMessage` left the deadline alone for the message that led here, so the full time starts
  // now.
  connection.Deadline = now_ + kKeepAliveTimeout;
  outbox_.Send(connection.Peer, Welcome{});
}

void RealtimeService::RefuseAuthentication(const Connection& connection, std::string reason) {
  outbox_.Dismiss(connection.Peer, DisconnectCause::CustomAuthenticationFailed, std::move(reason));
}

HostedRoom& RealtimeService::FindOrCreateRoom(const RoomKey& key, const RoomOptions& options) {
  // Empty rooms linger for their time-to-live, but cannot pile up: there are never more rooms than connections allowed.
  if (rooms_.size() >= config_.Connections.Total && !rooms_.contains(key)) {
    // An empty room has no seated peer, so no connection still points to it. Seats held in it are
    // lost.
    const auto empty = std::ranges::find_if(rooms_, [](const auto& entry) { return entry.second.IsEmpty(); });
    if (empty != rooms_.end()) rooms_.erase(empty);
  }
  // An existing room keeps its own options; the joiner's count only for a new one.
  return rooms_.try_emplace(key, outbox_, key, options, last_game_id_).first->second;
}

void RealtimeService::DismissLaggards() {
  // `Dismiss` only queues, so the map doesn't change while it is walked.
  for (const auto& [peer, connection] : connections_) {
    if (now_ >= connection.Deadline) {
      outbox_.Dismiss(peer, DisconnectCause::Timeout, "The connection timed out.");
    } else if (transport_->Backlog(peer) > kMaxBacklogBytes) {
      outbox_.Dismiss(peer, DisconnectCause::TooSlow, "The client does not keep up.");
    }
  }
}

void RealtimeService::CarryOutDismissals() {
  for (const auto& [peer, goodbye] : outbox_.TakeDismissals()) {
    const auto found = connections_.find(peer);
    // A peer may be queued more than once. The first dismissal closes it, so that cause is the one
    // sent and logged.
    if (found == connections_.end()) continue;
    LogDisconnect(peer, goodbye.Cause, goodbye.Reason);
    outbox_.Send(peer, goodbye);
    Close(peer);
  }
}

void RealtimeService::LogDisconnect(PeerId peer, DisconnectCause cause, std::string_view reason) const {
  const auto found = connections_.find(peer);
  if (found == connections_.end()) return;
  // The user id is the client's own text, so it is logged escaped.
  core::Log::Info(
      fmt::format("Disconnected user {:?} ({}): {}", found->second.Identity.UserId, ToString(cause), reason));
}

void RealtimeService::Close(PeerId peer) {
  transport_->Close(peer);
  // Out of the map, but alive until the end of the method, so that its room can still be told.
  const auto closed = connections_.extract(peer);
  if (closed && closed.mapped().Room) closed.mapped().Room->LoseConnection(peer, now_);
}

// A goodbye without a `LeaveRoom` before it counts as a lost connection, so the seat is held
// rather than given up.
void RealtimeService::Receive(Connection& connection, Goodbye) { Close(connection.Peer); }

void RealtimeService::Receive(Connection& connection, Hello message) {
  connection.Expect(Stage::AwaitingHello);
  if (message.Protocol != kProtocolVersion) {
    return outbox_.Dismiss(connection.Peer, DisconnectCause::IncompatibleProtocol,
                           fmt::format("The service speaks version {} of the protocol.", kProtocolVersion));
  }
  if (!IsValidName(message.UserId) || std::max(message.AppId.size(), message.AppVersion.size()) > kMaxNameBytes) {
    throw ProtocolError("an id is empty or too long");
  }
  connection.Identity = std::move(message);

  if (!connection.Identity.HasCredentials) {
    // Without a token the user id is only a claim. Such users get in where the app doesn't insist
    // on one, and `RoomKey` keeps them apart from proven ones.
    if (!config_.AppsRequiringToken.contains(connection.Identity.AppId)) return Admit(connection);
    return RefuseAuthentication(connection, "This app requires a token.");
  }
  // Tested before the credentials stage begins, because that stage uses the keys without a test.
  if (!config_.Keys) return RefuseAuthentication(connection, "The service has no keys to check tokens with.");
  connection.Progress = Stage::AwaitingCredentials;
  connection.Nonce = MakeChallenge();
  outbox_.Send(connection.Peer, Challenge{connection.Nonce});
}

void RealtimeService::Receive(Connection& connection, SealedCredentials message) {
  connection.Expect(Stage::AwaitingCredentials);
  std::optional<PostData> post_data = config_.Keys->SealingKey.Open(message.Box, connection.Nonce);
  if (!post_data) return RefuseAuthentication(connection, "The token was not sealed for this service and connection.");

  const std::string& token = (*post_data)[kTokenEntry];
  // The id comes from the hello, so a token for `user-1` doesn't admit a peer that called itself
  // `user-2`.
  if (auto fault = FindTokenFault(token, config_.Keys->TokenKey, connection.Identity.UserId)) {
    return RefuseAuthentication(connection, std::move(*fault));
  }
  Admit(connection);
}

void RealtimeService::Receive(Connection& connection, Ping message) {
  outbox_.Send(connection.Peer, Pong{message.ClientTime, now_}, Delivery::Unreliable);
}

void RealtimeService::Receive(Connection& connection, JoinRoom message) {
  connection.Expect(Stage::AtMaster);
  if (!IsValidName(message.Name)) {
    return outbox_.Send(connection.Peer, RoomRefused{kRoomNameInvalid, "The room's name is empty or too long.", true});
  }
  const Hello& identity = connection.Identity;
  // `HasCredentials` starts as the client's claim, but a connection that makes it reaches this
  // stage only after its token has passed, so here it stands for proof.
  const RoomKey key{identity.AppId, identity.AppVersion, std::move(message.Name), identity.HasCredentials};
  HostedRoom& room = FindOrCreateRoom(key, message.Options);
  // `TryJoin` has already told the client why. A room made just now never refuses its first user,
  // so a refusal leaves no unused room behind.
  if (!room.TryJoin(connection.Peer, identity.UserId, now_)) return;
  connection.Progress = Stage::InRoom;
  connection.Room = &room;
}

void RealtimeService::Receive(Connection& connection, LeaveRoom) {
  connection.Expect(Stage::InRoom);
  // The pointer is cleared because the room may expire while the connection lives on, and `Close`
  // follows one that is set.
  std::exchange(connection.Room, nullptr)->Leave(connection.Peer);
  connection.Progress = Stage::AtMaster;
  outbox_.Send(connection.Peer, RoomLeft{});
}

void RealtimeService::Receive(Connection& connection, StartGame message) {
  connection.Expect(Stage::InRoom);
  connection.Room->StartGame(connection.Peer, std::move(message.Config));
}

template <typename GameMessage>
void RealtimeService::Receive(Connection& connection, GameMessage message) {
  // The game is made in the room's update, not by `StartGame`, so until then there is none to
  // receive anything.
  if (HostedGame* game = connection.Room ? connection.Room->Game() : nullptr) {
    game->Receive(connection.Peer, std::move(message), now_);
  } else if (!std::is_same_v<GameMessage, InputSamples>) {
    // Input is unreliable, so it can arrive after the leave that was sent behind it. Nothing else can.
    throw ProtocolError("a game message outside a game");
  }
}

std::unique_ptr<ServiceThread> ServiceThread::TryStart(ServiceConfig config) {
  std::unique_ptr<ServiceThread> runner(new ServiceThread());
  // Listening starts on the caller's thread, so a failure comes back as null and the address is
  // known before the thread runs.
  runner->service_ = RealtimeService::TryListen(runner->network_, std::move(config));
  if (!runner->service_) return nullptr;
  runner->address_ = runner->service_->ListeningOn();
  runner->thread_ = std::thread([self = runner.get()] { core::Guarded([self] { self->service_->Run(self->stop_); }); });
  return runner;
}

ServiceThread::ServiceThread() = default;

ServiceThread::~ServiceThread() {
  // The thread uses the members through a raw pointer, so it must end before they are destroyed.
  // The service's destructor sends its goodbyes after that.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

namespace {

constexpr char kMalformed[] = "The token is malformed.";
constexpr char kExpired[] = "The token has expired.";
constexpr char kBadSignature[] = "The token's signature is not valid.";

/// The library indexes a table with whatever bytes it is given, so it only ever sees these.
bool IsWellFormed(const std::string& token) {
  // The URL-safe base64 alphabet and the dot; padding with `=` is turned away. Two dots make three
  // parts: header, payload and signature.
  constexpr char kAllowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.";
  return token.find_first_not_of(kAllowed) == std::string::npos && std::ranges::count(token, '.') == 2;
}

/// The library's own comparison stops at the first difference, which would let a signature be found by timing.
bool HasSharedSignature(const std::string& token, const std::string& key) {
  // In `aaa.bbb.ccc` the last dot is at 7: the signed text is the first 7 characters, and the
  // signature the 11 - 7 - 1 = 3 after it.
  const size_t dot = token.rfind('.');
  const auto [expected, error] = jwt::HMACSign<jwt::algo::HS256>::sign(key, token.substr(0, dot));
  const std::string given = jwt::base64_uri_decode(token.data() + dot + 1, token.size() - dot - 1);
  // The sizes must match first, because the comparison reads that many bytes from both.
  return !error && given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

bool HasPublicKeySignature(const std::string& token, const std::string& key) {
  const size_t dot = token.rfind('.');
  const std::string content = token.substr(0, dot);
  const std::string signature = token.substr(dot + 1);
  // The key may be RSA or elliptic-curve, and only the matching algorithm can succeed, so both are
  // tried.
  return jwt::PEMSign<jwt::algo::RS256>::verify(key, content, signature).first ||
         jwt::PEMSign<jwt::algo::ES256>::verify(key, content, signature).first;
}

std::string DescribeFault(const std::error_code& error) {
  if (error == jwt::VerificationErrc::TokenExpired) return kExpired;
  if (error == jwt::VerificationErrc::ImmatureSignature) return "The token is not valid yet.";
  if (error == jwt::VerificationErrc::InvalidSubject) return "The token is for another user.";
  // Other errors from the library end up here too, whatever they are about.
  return kBadSignature;
}

}  // namespace

std::optional<std::string> FindTokenFault(const std::string& token, const std::string& key,
                                          const std::string& user_id) {
  if (token.empty()) return "The token is missing.";
  if (!IsWellFormed(token)) return kMalformed;

  // The key decides the algorithm, never the token: a public key must not be accepted as a shared secret.
  const bool is_public_key = key.find("-----BEGIN") != std::string::npos;
  // The signature comes first because the library reads the claims before it, and aborts on some crafted names.
  const bool is_signed = is_public_key ? HasPublicKeySignature(token, key) : HasSharedSignature(token, key);
  if (!is_signed) return kBadSignature;
  // Limits what the token's header may name to algorithms that fit the kind of key.
  const auto algorithms =
      is_public_key ? std::vector<std::string>{"RS256", "ES256"} : std::vector<std::string>{"HS256"};

  try {
    std::error_code error;
    const jwt::jwt_object decoded = jwt::decode(token, jwt::params::algorithms(algorithms), error,
                                                jwt::params::secret(key), jwt::params::sub(user_id));
    if (error) return DescribeFault(error);
    // The library checks an expiry only if there is one, so a token without it would otherwise
    // last forever.
    if (!decoded.has_claim("exp")) return "The token has no expiry.";
    // The library reads the expiry as unsigned, which puts a negative one into the far future.
    if (decoded.payload().get_claim_value<int64_t>("exp") < 0) return kExpired;
    return std::nullopt;
  } catch (const std::exception&) {
    // Claims of the wrong type end here, such as an expiry that is text instead of a number.
    return kMalformed;
  }
}

}  // namespace tandemere::realtime
