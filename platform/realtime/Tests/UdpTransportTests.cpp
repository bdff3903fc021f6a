#include <enet/enet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <functional>
#include <list>

#include "platform/realtime/transport/DatagramScreen.h"
#include "platform/realtime/transport/FramedHost.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;

Time Now() { return UdpNetwork().Now(); }

/// A connection whose datagrams need not be ones that ENet would send. It speaks the handshake as clients do, from an
/// address of the loopback network of its own choosing.
class Forger {
 public:
  explicit Forger(uint16_t port, const char* from = "127.0.0.1") {
    ENetAddress local{.host = 0, .port = 0};
    enet_address_set_host_ip(&local, from);
    host_ = CreateFramedHost(&local, 1, 2, framing_);
    enet_address_set_host_ip(&service_, "127.0.0.1");
    service_.port = port;
    framing_.Attach(*host_, service_);
  }
  ~Forger() { DestroyFramedHost(host_); }
  Forger(const Forger&) = delete;
  Forger& operator=(const Forger&) = delete;

  bool IsConnected() const { return peer_ && peer_->state == ENET_PEER_STATE_CONNECTED; }
  bool HasAsked() const { return peer_ != nullptr; }

  void Service() {
    if (Now() < deaf_until_) {
      // Whatever arrives meanwhile is lost, as on a bad link.
      std::array<uint8_t, ENET_PROTOCOL_MAXIMUM_MTU> datagram;
      ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
      while (enet_socket_receive(host_->socket, nullptr, &buffer, 1) > 0) {
      }
      return;
    }
    if (!peer_) {
      if (framing_.Knock(Now())) peer_ = enet_host_connect(host_, &service_, 2, 0);
      enet_host_flush(host_);
      return;
    }
    ENetEvent event;
    enet_host_service(host_, &event, 0);
  }

  void SendMessage(uint8_t byte) {
    enet_peer_send(peer_, 0, enet_packet_create(&byte, 1, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
  }

  handshake::Tag Tag() const { return framing_.Tag(); }
  /// Hears nothing, and sends nothing more, for a while.
  void Deafen(Time duration) { deaf_until_ = Now() + duration; }

  /// Sends the commands in one datagram of this connection, behind `prefix` (by default the connection's own).
  void Send(std::span<const ENetProtocol> commands, std::optional<Bytes> prefix = std::nullopt) const {
    const Bytes before = prefix.value_or(handshake::MakePrefix(framing_.Tag(), std::nullopt));
    const uint16_t header =
        ENET_HOST_TO_NET_16(peer_->outgoingPeerID | peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT);
    const uint32_t checksum = 0;
    std::vector<ENetBuffer> buffers = {{const_cast<uint8_t*>(before.data()), before.size()},
                                       {const_cast<uint16_t*>(&header), sizeof header},
                                       {const_cast<uint32_t*>(&checksum), sizeof checksum}};
    for (const ENetProtocol& command : commands) {
      buffers.push_back({const_cast<ENetProtocol*>(&command), enet_protocol_command_size(command.header.command)});
    }
    enet_socket_send(host_->socket, &peer_->address, buffers.data(), buffers.size());
  }

 private:
  ClientFraming framing_;
  ENetHost* host_ = nullptr;
  ENetAddress service_{};
  ENetPeer* peer_ = nullptr;
  Time deaf_until_{0};
};

/// A listener on the loopback interface that takes two connections from one address.
class UdpListener : public testing::Test {
 protected:
  explicit UdpListener(ConnectionLimits limits = {.Total = 8, .PerAddress = 2})
      : listener_(network_.Listen({"127.0.0.1", 0}, limits)) {}

  void Drain() {
    while (const std::optional<TransportEvent> event = listener_->Poll()) {
      connections_ += event->Type == TransportEvent::Kind::Connected;
      closed_ += event->Type == TransportEvent::Kind::Closed;
      received_ += event->Type == TransportEvent::Kind::Received;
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
  std::unique_ptr<Transport> listener_;
  std::list<Forger> callers_;
  int connections_ = 0;
  int closed_ = 0;
  int received_ = 0;
};

/// A listener with the limits that a service has by default.
class BusyUdpListener : public UdpListener {
 protected:
  BusyUdpListener() : UdpListener(ConnectionLimits{}) {}
};

ENetProtocol Disconnect() { return {.disconnect = {.header = {ENET_PROTOCOL_COMMAND_DISCONNECT, 0xff, 0}, .data = 0}}; }

TEST_F(UdpListener, LetsOneAddressHaveOnlyItsShareOfTheConnections) {
  Connect();
  Connect();
  callers_.emplace_back(listener_->Port());
  EXPECT_FALSE(RunUntil([&] { return connections_ > 2; }, 300ms));
}

TEST_F(UdpListener, ResendsItsAnswerToAConnectOftenEnoughForALossyLinkBeforeItGivesTheConnectionUp) {
  Forger& caller = callers_.emplace_back(listener_->Port());
  ASSERT_TRUE(RunUntil([&] { return caller.HasAsked(); }));
  const Time asked = Now();
  // The service's first answers are lost. It must answer again, often enough that a link that loses a few of them
  // in a row still gets one through while the half-open connection lives.
  caller.Deafen(1600ms);
  EXPECT_TRUE(RunUntil([&] { return caller.IsConnected() && connections_ == 1; }, DatagramScreen::kHalfOpenLife));
  EXPECT_LT(Now() - asked, DatagramScreen::kHalfOpenLife);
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

TEST_F(UdpListener, DropsDatagramsThatDoNotCarryTheTagOfTheConnectionTheyName) {
  Forger& player = Connect();
  const ENetProtocol farewell[] = {Disconnect()};
  handshake::Cookie junk{};
  junk.fill(7);
  const std::vector<Bytes> forged = {
      {},
      handshake::MakePrefix(player.Tag() ^ 1, std::nullopt),
      handshake::MakePrefix(player.Tag() + 1, junk),
      handshake::MakePrefix(0, std::nullopt),
  };
  // From her own address and port, naming her peer and session: all that a datagram says about its sender.
  for (int round = 0; round < 16; ++round) {
    for (const Bytes& prefix : forged) player.Send(farewell, prefix);
  }
  EXPECT_FALSE(RunUntil([&] { return closed_ > 0; }, 500ms));
  player.SendMessage(1);
  EXPECT_TRUE(RunUntil([&] { return received_ == 1; }));

  // The same farewell under her tag is hers, and ends the connection.
  player.Send(farewell);
  EXPECT_TRUE(RunUntil([&] { return closed_ == 1; }));
}

TEST_F(BusyUdpListener, AFloodOfConnectsCostsNothingAndHoldsNoSlotsThatANewcomerNeeds) {
  Forger& player = Connect();
  const auto connect_without_cookie = [&](const char* from) {
    ENetAddress local{.host = 0, .port = 0};
    enet_address_set_host_ip(&local, from);
    ENetAddress service{.host = 0, .port = listener_->Port()};
    enet_address_set_host_ip(&service, "127.0.0.1");
    ENetHost* host = enet_host_create(&local, 1, 2, 0, 0);
    enet_host_connect(host, &service, 2, 0);
    enet_host_flush(host);
    enet_host_destroy(host);
  };
  // Connects as ENet sends them, each from a port of its own: 300 from one address, 1,250 from five.
  for (int count = 0; count < 300; ++count) connect_without_cookie("127.0.0.1");
  for (int count = 0; count < 1250; ++count) connect_without_cookie(fmt::format("127.0.0.{}", 2 + count % 5).c_str());
  // And callers that have shown they receive at their addresses but never finish what they begin, from five addresses:
  // more than the whole table, and near each address's share of it.
  std::list<Forger> idlers;
  for (int count = 0; count < 1100; ++count) {
    idlers.emplace_back(listener_->Port(), fmt::format("127.0.0.{}", 2 + count % 5).c_str());
  }
  for (const Time end = Now() + 2s; Now() < end && !std::ranges::all_of(idlers, &Forger::HasAsked);) {
    for (Forger& idler : idlers) {
      if (idler.HasAsked()) continue;
      idler.Service();
      // One at a time, so that the socket's buffer does not drop any.
      Drain();
    }
    listener_->Wait(1ms);
  }
  EXPECT_TRUE(std::ranges::all_of(idlers, &Forger::HasAsked));
  Drain();

  const Time asked = Now();
  Forger& newcomer = Connect();
  EXPECT_TRUE(newcomer.IsConnected());
  EXPECT_LT(Now() - asked, 3s);
  EXPECT_EQ(connections_, 2);
  EXPECT_EQ(closed_, 0);
  player.SendMessage(1);
  EXPECT_TRUE(RunUntil([&] { return received_ == 1; }));
}

TEST(Cookies, FitOnlyTheirAddressAndTagAndOutliveOneChangeOfSecretButNotTwo) {
  const handshake::Sender ada{0x0100007f, 4000};
  handshake::CookieJar jar(0s);
  const handshake::Cookie cookie = jar.Bake(ada, 7, 1s);
  struct Case {
    const char* Name;
    handshake::Sender From;
    handshake::Tag Connection;
    Time At;
    bool Fits;
  };
  // In order of time, as the secret changes as time goes by.
  const Case cases[] = {
      {"its own", ada, 7, 2s, true},
      {"another port", {ada.Host, 4001}, 7, 2s, false},
      {"another address", {0x0200007f, 4000}, 7, 2s, false},
      {"another tag", ada, 8, 2s, false},
      {"after a change", ada, 7, 35s, true},
      {"after two", ada, 7, 70s, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(jar.Fits(cookie, test.From, test.Connection, test.At), test.Fits);
  }

  handshake::CookieJar idle(0s);
  const handshake::Cookie old = idle.Bake(ada, 7, 0s);
  EXPECT_FALSE(idle.Fits(old, ada, 7, 100s));
}

TEST(Knocks, AreAnsweredWithNoMoreBytesThanTheyTakeAndWithTheCookieThatFits) {
  const handshake::Sender ada{0x0100007f, 4000};
  handshake::CookieJar jar(0s);
  const Bytes knock = handshake::MakeKnock(7);
  const Bytes answer = jar.Answer(ada, 7, 0s);
  EXPECT_LE(answer.size(), knock.size());
  EXPECT_EQ(handshake::ReadCookie(answer, 7), jar.Bake(ada, 7, 0s));
  EXPECT_EQ(handshake::ReadCookie(answer, 8), std::nullopt);
  EXPECT_EQ(handshake::ReadPrefix(ByteView(knock).first(knock.size() - 1)), std::nullopt);
}

}  // namespace
}  // namespace tandemere::realtime
