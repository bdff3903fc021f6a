/*
 * Supplies the callers and the clock for the tests. `Run` is what makes anything happen: it moves
 * the network's time, then lets the service and the clients work, and the two `Add...` helpers use
 * it to bring a caller to a known state. Their expectations also empty the caller's list, so a
 * test starts with nothing heard.
 */
#include "platform/realtime/Tests/ServiceFixture.h"

#include <fmt/core.h>

namespace tandemere::realtime {

Caller::Caller(Network& network, std::string user_id) : RealtimeClient(network) {
  AuthValues.UserId = std::move(user_id);
  AddCallbackTarget(*this);
}

void Caller::OnDisconnected(DisconnectCause cause) {
  heard_.push_back(fmt::format("disconnected: {}", ToString(cause)));
}

void Caller::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& response) {
  heard_.push_back("proved: " + response.at("userId"));
}

void Caller::OnRoomCreationFailed(int16_t code, const std::string& message) {
  heard_.push_back(fmt::format("not created {}: {}", code, message));
}

void Caller::OnRoomJoinFailed(int16_t code, const std::string& message) {
  heard_.push_back(fmt::format("not joined {}: {}", code, message));
}

RawPeer::RawPeer(Network& network) : transport_(network.Open()), service_(transport_->Connect({})) {}

// Keeps the messages in order of arrival for `Last` to search from the end; connects and closes
// are dropped.
void RawPeer::Drain() {
  while (const std::optional<TransportEvent> event = transport_->Poll()) {
    if (event->Type == TransportEvent::Kind::Received) received_.push_back(DecodeServiceMessage(event->Message));
  }
}

ServiceFixture::ServiceFixture(ServiceConfig config) {
  // The key must be read before the configuration is moved into the service.
  if (config.Keys) app_.ServicePublicKey = config.Keys->SealingKey.PublicText();
  service_ = RealtimeService::TryListen(network_, std::move(config));
}

Caller& ServiceFixture::AddAtMaster(std::string user_id) {
  Caller& caller = Add(std::move(user_id));
  caller.ConnectUsingSettings(app_);
  Run(400ms);
  EXPECT_THAT(caller.Heard(), testing::ElementsAre("connected", "master"));
  return caller;
}

Caller& ServiceFixture::AddInRoom(std::string user_id, const Room& room) {
  Caller& caller = AddAtMaster(std::move(user_id));
  caller.JoinOrCreateRoom(room);
  Run(200ms);
  // Not an exact list, since whoever creates the room hears "created" as well.
  EXPECT_THAT(caller.Heard(), testing::Contains("joined"));
  return caller;
}

// Goes in steps of 20 ms, so 400 ms takes 20 steps and a duration between steps is rounded up: 50
// ms runs for 60. The service may be gone, and the clients then run alone.
void ServiceFixture::Run(Time duration) {
  for (const Time end = network_.Now() + duration; network_.Now() < end;) {
    network_.Advance(20ms);
    if (service_) service_->Update();
    for (Caller& caller : callers_) caller.Service();
  }
}

}  // namespace tandemere::realtime
