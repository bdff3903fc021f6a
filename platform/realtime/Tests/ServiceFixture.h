#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>

#include "platform/realtime/client/RealtimeClient.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/SeededNetwork.h"

namespace tandemere::realtime {

using namespace std::chrono_literals;

/// A client that writes its callbacks down.
class Caller final : public RealtimeClient, private RealtimeCallbacks {
 public:
  Caller(Network& network, std::string user_id);

  /// What was heard since the last call.
  std::vector<std::string> Heard() { return std::exchange(heard_, {}); }

 private:
  void OnConnected() override { heard_.push_back("connected"); }
  void OnConnectedToMaster() override { heard_.push_back("master"); }
  void OnDisconnected(DisconnectCause cause) override;
  void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& response) override;
  void OnCustomAuthenticationFailed(const std::string& message) override { heard_.push_back("refused: " + message); }
  void OnRoomCreated() override { heard_.push_back("created"); }
  void OnRoomCreationFailed(int16_t code, const std::string& message) override;
  void OnRoomJoined() override { heard_.push_back("joined"); }
  void OnRoomJoinFailed(int16_t code, const std::string& message) override;
  void OnRoomLeft() override { heard_.push_back("left"); }

  std::vector<std::string> heard_;
};

/// A connection that sends whatever it is told to.
class RawPeer {
 public:
  explicit RawPeer(Network& network);

  void Send(const ClientMessage& message) { SendBytes(EncodeClientMessage(message)); }
  void SendBytes(ByteView bytes) { transport_->Send(service_, bytes, Delivery::Reliable); }

  /// The last message of this kind that has arrived.
  template <typename Message>
  std::optional<Message> Last() {
    Drain();
    for (auto message = received_.rbegin(); message != received_.rend(); ++message) {
      if (const auto* wanted = std::get_if<Message>(&*message)) return *wanted;
    }
    return std::nullopt;
  }

 private:
  void Drain();

  std::unique_ptr<Transport> transport_;
  PeerId service_;
  std::vector<ServiceMessage> received_;
};

/// A service and its clients on a seeded network with a round trip of 100 ms.
class ServiceFixture : public testing::Test {
 protected:
  explicit ServiceFixture(ServiceConfig config = {});

  Caller& Add(std::string user_id) { return callers_.emplace_back(network_, std::move(user_id)); }
  /// These leave nothing to be heard.
  Caller& AddAtMaster(std::string user_id);
  Caller& AddInRoom(std::string user_id, const Room& room);
  void Run(Time duration);

  SeededNetwork network_{1, {.RoundTrip = 100ms, .Jitter = 10ms}};
  std::unique_ptr<RealtimeService> service_;
  AppSettings app_{.AppId = "app", .AppVersion = "1"};
  std::list<Caller> callers_;
};

}  // namespace tandemere::realtime
