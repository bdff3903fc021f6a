/*
 * Keeps one connection to the service and follows it through a small set of states, from
 * disconnected over connecting to the master and in and out of a room. Requests check the state,
 * change it at once and send a message; the service's answers arrive in `Service` and move it on.
 * Callbacks are queued and run only inside `Service`, whereas a game listener is called directly.
 * However a connection ends, it passes through `DropConnection`.
 */
#include "platform/realtime/client/RealtimeClient.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/realtime/protocol/Sealing.h"

namespace tandemere::realtime {

namespace {

// At one ping every 250 ms, this covers about the last 4 s.
constexpr size_t kSampleCount = 16;

}  // namespace

// Takes `arrived` from the service's clock and the other two from the client's. The arrival offset
// thus holds the difference between the clocks plus the way there: sent at 1,000 ms, arrived at
// 5,060 and answered at 1,100 gives an offset of 4,060 and a round trip of 100.
void ServiceClock::AddSample(Time sent, Time arrived, Time answered) {
  if (samples_.size() == kSampleCount) samples_.pop_front();
  samples_.push_back({arrived - sent, answered - sent});
  // Not the very worst, or one freak delay would push the whole game ahead for seconds.
  arrival_offset_ = Percentile(&Sample::ArrivalOffset, 90);
  round_trip_ = Percentile(&Sample::RoundTrip, 50);
}

// Needs at least one sample, or the size less one would wrap around. With 16 samples, the 90th
// percentile is index 15 * 90 / 100 = 13, so the two largest values are passed over; the 50th is
// index 7. Only that one element needs to be in its sorted place.
Time ServiceClock::Percentile(Time Sample::*field, size_t percent) const {
  std::array<Time, kSampleCount> values;
  const auto end = std::ranges::transform(samples_, values.begin(), field).out;
  const auto wanted = values.begin() + (samples_.size() - 1) * percent / 100;
  std::nth_element(values.begin(), wanted, end);
  return *wanted;
}

namespace {

constexpr Time kPingInterval = std::chrono::milliseconds(250);

}  // namespace

RealtimeClient::RealtimeClient(Network& network) : network_(network), transport_(network.Open()) {
  if (!transport_) throw core::InvalidOperationError("The realtime client could not open a socket.");
}

// The farewell still goes out and a game listener hears that the room is lost, but the queued
// `OnDisconnected` is never run, as no `Service` call follows.
RealtimeClient::~RealtimeClient() { Disconnect(); }

void RealtimeClient::Service() {
  last_serviced_ = network_.Now();
  // What the caller's own requests raised comes first, while the state is still the one that those callbacks tell of.
  RunCallbacks();
  while (const std::optional<TransportEvent> event = transport_->Poll()) {
    Handle(*event);
    // After each event rather than after all, so that a callback finds the client in the state
    // that it reports.
    RunCallbacks();
  }
  // Only after polling: events that piled up during a long pause between calls must count as signs
  // of life before the silence is judged.
  KeepAlive();
  RunCallbacks();
  Flush();
}

bool RealtimeClient::ConnectUsingSettings(const AppSettings& settings) {
  if (state_ != ClientState::Disconnected) return false;
  // The made-up id is stored, so a later reconnect is the same user.
  if (AuthValues.UserId.empty()) AuthValues.UserId = core::Guid::New().ToString();
  settings_ = settings;
  state_ = ClientState::Connecting;
  service_ = transport_->Connect(settings.Service);
  service_answered_ = false;
  // Starts the time-out for the attempt itself. The clock is emptied too, since samples from an
  // earlier connection may belong to another service's clock.
  last_heard_ = network_.Now();
  clock_ = {};
  return true;
}

void RealtimeClient::Disconnect(DisconnectCause cause) {
  if (state_ == ClientState::Disconnected) return;
  // Has to go before the connection is closed, and only makes sense once the service has answered.
  // The flush below sends it even if `Service` is never called again.
  if (service_answered_) Send(Goodbye{cause, ""});
  DropConnection(cause);
  Flush();
}

bool RealtimeClient::JoinOrCreateRoom(const Room& room) {
  if (state_ != ClientState::AtMaster) return false;
  state_ = ClientState::JoiningRoom;
  Send(JoinRoom{room.Name, room.Options});
  return true;
}

bool RealtimeClient::LeaveRoom() {
  if (state_ != ClientState::InRoom) return false;
  state_ = ClientState::LeavingRoom;
  Send(realtime::LeaveRoom{});
  Flush();
  ForgetRoom();
  // The room is left whether or not the service can be reached; only the return to the master waits for its answer.
  Raise(&RealtimeCallbacks::OnRoomLeft);
  return true;
}

void RealtimeClient::SimulateConnectionLoss(bool lost) { transport_->SetCut(lost); }

void RealtimeClient::AddCallbackTarget(RealtimeCallbacks& target) {
  if (std::ranges::find(targets_, &target) == targets_.end()) targets_.push_back(&target);
}

void RealtimeClient::RemoveCallbackTarget(RealtimeCallbacks& target) { std::erase(targets_, &target); }

// Refuses a second game during the same stay, as only `ForgetRoom` clears the listener. The
// listener is not owned and must live until it hears `OnRoomLost`.
bool RealtimeClient::StartGame(GameListener& listener, Bytes config) {
  if (state_ != ClientState::InRoom || game_) return false;
  game_ = &listener;
  Send(realtime::StartGame{std::move(config)});
  return true;
}

void RealtimeClient::Send(const ClientMessage& message, Delivery delivery) {
  transport_->Send(service_, EncodeClientMessage(message), delivery);
}

void RealtimeClient::Flush() { transport_->Flush(); }

// Callbacks may call the client, so both lists are guarded against change. The queue is taken
// whole, and what a callback raises is run by the next round of the outer loop. Targets are walked
// in a copy, and one that was removed meanwhile is skipped.
void RealtimeClient::RunCallbacks() {
  while (!pending_callbacks_.empty()) {
    for (const Callback& callback : std::exchange(pending_callbacks_, {})) {
      for (RealtimeCallbacks* target : std::vector(targets_)) {
        if (std::ranges::find(targets_, target) != targets_.end()) core::Guarded([&] { callback(*target); });
      }
    }
  }
}

void RealtimeClient::KeepAlive() {
  if (state_ == ClientState::Disconnected) return;
  const Time now = network_.Now();
  if (now - last_heard_ >= kKeepAliveTimeout) {
    Disconnect(service_answered_ ? DisconnectCause::Timeout : DisconnectCause::ServiceUnreachable);
  } else if (service_answered_ && now >= next_ping_) {
    // Counted from now, so a long pause is followed by one ping and not by a burst.
    next_ping_ = now + kPingInterval;
    // A lost ping is simply replaced by the next, while a resent one would make the trip look
    // longer than it was.
    Send(Ping{now}, Delivery::Unreliable);
  }
}

void RealtimeClient::Handle(const TransportEvent& event) {
  last_heard_ = network_.Now();
  switch (event.Type) {
    case TransportEvent::Kind::Connected:
      service_answered_ = true;
      // Makes the first ping due at once, in the same `Service` call.
      next_ping_ = last_heard_;
      Send(Hello{.AppId = settings_.AppId,
                 .AppVersion = settings_.AppVersion,
                 .UserId = AuthValues.UserId,
                 .HasCredentials = AuthValues.Type == AuthenticationType::Custom});
      Raise(&RealtimeCallbacks::OnConnected);
      break;
    case TransportEvent::Kind::Received:
      try {
        // Picks the `Receive` overload for the message's type. A `ProtocolError` from decoding,
        // from a message out of place or from the game listener ends the connection below.
        std::visit([this](auto message) { Receive(std::move(message)); }, DecodeServiceMessage(event.Message));
      } catch (const ProtocolError& error) {
        core::Log::Warning(std::string("The realtime service broke the protocol: ") + error.what());
        Disconnect(DisconnectCause::ProtocolViolation);
      }
      break;
    case TransportEvent::Kind::Closed:
      DropConnection(service_answered_ ? DisconnectCause::Timeout : DisconnectCause::ServiceUnreachable);
      break;
  }
}

void RealtimeClient::Expect(ClientState state) const {
  if (state_ != state) throw ProtocolError("a message is out of place");
}

// Raised before disconnecting, so that targets hear the reason ahead of `OnDisconnected`.
void RealtimeClient::FailAuthentication(const std::string& reason) {
  Raise([reason](RealtimeCallbacks& target) { target.OnCustomAuthenticationFailed(reason); });
  Disconnect(DisconnectCause::CustomAuthenticationFailed);
}

// The state changes first, so a game listener told by `ForgetRoom` already finds the client
// disconnected. `OnRoomLeft` is not raised here.
void RealtimeClient::DropConnection(DisconnectCause cause) {
  state_ = ClientState::Disconnected;
  transport_->Close(service_);
  ForgetRoom();
  Raise([cause](RealtimeCallbacks& target) { target.OnDisconnected(cause); });
}

void RealtimeClient::ForgetRoom() {
  room_.reset();
  // The listener is cleared before it is told, so it is told once even if it calls back into the
  // client.
  if (GameListener* game = std::exchange(game_, nullptr)) game->OnRoomLost();
}

void RealtimeClient::Receive(Goodbye message) {
  if (message.Cause == DisconnectCause::CustomAuthenticationFailed) return FailAuthentication(message.Reason);
  core::Log::Warning("The realtime service ended the connection: " + message.Reason);
  // Sends no farewell in return, as the service has ended the connection already.
  DropConnection(message.Cause);
}

// The client stays in the connecting state after its reply, until a `Welcome` or a `Goodbye`
// comes.
void RealtimeClient::Receive(Challenge message) {
  Expect(ClientState::Connecting);
  if (AuthValues.Type != AuthenticationType::Custom) throw ProtocolError("a challenge that was not asked for");
  std::optional<Bytes> box = Seal(AuthValues.PostData, message.Nonce, settings_.ServicePublicKey);
  if (!box) return FailAuthentication("The service's public key is not set, so the token cannot be sealed.");
  Send(SealedCredentials{std::move(*box)});
}

void RealtimeClient::Receive(Welcome) {
  Expect(ClientState::Connecting);
  state_ = ClientState::AtMaster;
  if (AuthValues.Type == AuthenticationType::Custom) {
    Raise([id = UserId()](RealtimeCallbacks& target) { target.OnCustomAuthenticationResponse({{"userId", id}}); });
  }
  Raise(&RealtimeCallbacks::OnConnectedToMaster);
}

void RealtimeClient::Receive(Pong message) {
  clock_.AddSample(message.ClientTime, message.ServiceTime, network_.Now());
}

void RealtimeClient::Receive(RoomJoined message) {
  Expect(ClientState::JoiningRoom);
  state_ = ClientState::InRoom;
  // The name and options are the service's, which for an existing room can differ from those asked
  // for.
  room_ = Room{std::move(message.Name), message.Options};
  if (message.WasCreated) Raise(&RealtimeCallbacks::OnRoomCreated);
  Raise(&RealtimeCallbacks::OnRoomJoined);
}

void RealtimeClient::Receive(RoomRefused message) {
  Expect(ClientState::JoiningRoom);
  state_ = ClientState::AtMaster;
  const auto callback =
      message.WhileCreating ? &RealtimeCallbacks::OnRoomCreationFailed : &RealtimeCallbacks::OnRoomJoinFailed;
  Raise([callback, message](RealtimeCallbacks& target) { (target.*callback)(message.Code, message.Reason); });
}

// `OnRoomLeft` was raised when the client asked to leave; this brings only the return to the
// master.
void RealtimeClient::Receive(RoomLeft) {
  Expect(ClientState::LeavingRoom);
  state_ = ClientState::AtMaster;
  Raise(&RealtimeCallbacks::OnConnectedToMaster);
}

// Takes the message types that have no overload of their own above and hands them to the game
// listener.
template <typename GameMessage>
void RealtimeClient::Receive(GameMessage message) {
  // Messages of a game that was just left are still on their way.
  if (game_) game_->Receive(std::move(message));
}

}  // namespace tandemere::realtime
