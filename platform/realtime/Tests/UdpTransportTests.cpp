#include <enet/enet.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <list>

#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;

/// A connection whose datagrams need not be ones that ENet would send.
class Forger {
 public:
  explicit Forger(uint16_t port) {
    ENetAddress address{.host = 0, .port = port};
    enet_address_set_host_ip(&address, "127.0.0.1");
    peer_ = enet_host_connect(host_, &address, 2, 0);
  }
  ~Forger() { enet_host_destroy(host_); }

  bool IsConnected() const { return peer_->state == ENET_PEER_STATE_CONNECTED; }
  void Service() {
    ENetEvent event;
    enet_host_service(host_, &event, 0);
  }

  void Send(std::span<const ENetProtocol> commands) const {
    uint16_t header =
        ENET_HOST_TO_NET_16(peer_->outgoingPeerID | peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT);
    std::vector<ENetBuffer> buffers = {{&header, sizeof header}};
    for (const ENetProtocol& command : commands) {
      buffers.push_back({const_cast<ENetProtocol*>(&command), enet_protocol_command_size(command.header.command)});
    }
    enet_socket_send(host_->socket, &peer_->address, buffers.data(), buffers.size());
  }

 private:
  ENetHost* host_ = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetPeer* peer_;
};

/// A listener on the loopback interface that takes two connections from one address.
class UdpListener : public testing::Test {
 protected:
  void Drain() {
    while (const std::optional<TransportEvent> event = listener_->Poll()) {
      connections_ += event->Type == TransportEvent::Kind::Connected;
    }
  }

  bool RunUntil(const std::function<bool()>& condition, Time limit = 20s) {
    for (const Time end = network_.Now() + limit; !condition(); listener_->Wait(1ms)) {
      if (network_.Now() >= end) return false;
      for (Forger& caller : callers_) caller.Service();
      Drain();
    }
    return true;
  }

  Forger& Connect() {
    const int before = connections_;
    Forger& caller = callers_.emplace_back(listener_->Port());
    EXPECT_TRUE(RunUntil([&] { return caller.IsConnected() && connections_ > before; }));
    return caller;
  }

  /// How much the heap grows when a new caller sends `make(1)`, `make(2)` and so on.
  int64_t CostOf(int count, const std::function<ENetProtocol(uint16_t)>& make) {
    const Forger& caller = Connect();
    const int64_t before = HeapBytes();
    for (uint16_t number = 1; number <= count;) {
      std::array<ENetProtocol, 25> commands;
      for (ENetProtocol& command : commands) command = make(number++);
      caller.Send(commands);
      Drain();
    }
    return HeapBytes() - before;
  }

  static int64_t HeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
  }

  UdpNetwork network_;
  std::unique_ptr<Transport> listener_ = network_.Listen({"127.0.0.1", 0}, {.Total = 8, .PerAddress = 2});
  std::list<Forger> callers_;
  int connections_ = 0;
};

TEST_F(UdpListener, LetsOneAddressHaveOnlyItsShareOfTheConnections) {
  Connect();
  Connect();
  callers_.emplace_back(listener_->Port());
  EXPECT_FALSE(RunUntil([&] { return connections_ > 2; }, 300ms));
}

TEST_F(UdpListener, DoesNotHoardEmptyMessagesThatWaitForOneThatNeverComes) {
  const auto waiting = [](uint16_t number) {
    const ENetProtocolCommandHeader header{ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE, 0, ENET_HOST_TO_NET_16(5)};
    return ENetProtocol{.sendUnreliable = {header, ENET_HOST_TO_NET_16(number), 0}};
  };
  EXPECT_LT(CostOf(20'000, waiting), 1'000'000);
}

TEST_F(UdpListener, DoesNotMakeRoomForAMillionFragmentsOfOneByte) {
  const auto splintered = [](uint16_t number) {
    const uint16_t sequence = ENET_HOST_TO_NET_16(number);
    return ENetProtocol{.sendFragment = {.header = {ENET_PROTOCOL_COMMAND_SEND_FRAGMENT, 0, sequence},
                                         .startSequenceNumber = sequence,
                                         .fragmentCount = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_FRAGMENT_COUNT),
                                         .totalLength = ENET_HOST_TO_NET_32(1)}};
  };
  EXPECT_LT(CostOf(500, splintered), 1'000'000);
}

}  // namespace
}  // namespace tandemere::realtime
