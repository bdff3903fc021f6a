#include <enet/enet.h>

#include <array>
#include <cstring>

#include "platform/realtime/transport/FramedHost.h"
#include "platform/realtime/transport/UdpNetwork.h"
#include "tests/fuzz/targets/FuzzTarget.h"

namespace tandemere::fuzz {
namespace {

using namespace realtime;
using namespace std::chrono_literals;

/// A command number with the flag that asks for an acknowledgement.
constexpr uint8_t Acknowledged(ENetProtocolCommand command) {
  return static_cast<uint8_t>(command | static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
}

/// One end of the loopback network that speaks the handshake, connected or not.
class Caller {
 public:
  explicit Caller(uint16_t port) : host_(CreateFramedHost(nullptr, 1, 2, framing_)) {
    enet_address_set_host_ip(&service_, "127.0.0.1");
    service_.port = port;
    if (host_) framing_.Attach(*host_, service_);
  }
  ~Caller() {
    if (host_) DestroyFramedHost(host_);
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  bool HasCookie() const { return framing_.Cookie().has_value(); }
  bool IsConnected() const { return peer_ && peer_->state == ENET_PEER_STATE_CONNECTED; }

  /// Knocks, and when `connect` is set goes on to connect, as a client does.
  void Service(Time now, bool connect) {
    if (!host_) return;
    if (!peer_) {
      if (framing_.Knock(now) && connect) peer_ = enet_host_connect(host_, &service_, 2, 0);
      return;
    }
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.packet) enet_packet_destroy(event.packet);
    }
  }

  /// The bytes that a connected caller's datagrams begin with: its place at the service, and its session.
  std::array<uint8_t, 2> Header() const {
    const uint16_t word =
        peer_ ? uint16_t(peer_->outgoingPeerID | peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT) : 0;
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
  }

  void SendRaw(ByteView datagram) const {
    if (!host_) return;
    const ENetBuffer buffer{.data = const_cast<uint8_t*>(datagram.data()), .dataLength = datagram.size()};
    enet_socket_send(host_->socket, &service_, &buffer, 1);
  }

  /// Sends `data` behind the prefix of this caller's connection, with or without its cookie.
  void SendFramed(ByteView data, bool with_cookie, bool as_connected) const {
    Bytes datagram = handshake::MakePrefix(framing_.Tag(), with_cookie ? framing_.Cookie() : std::nullopt);
    const size_t body = datagram.size();
    datagram.insert(datagram.end(), data.begin(), data.end());
    if (as_connected && data.size() >= 2) std::memcpy(datagram.data() + body, Header().data(), 2);
    SendRaw(datagram);
  }

 private:
  ClientFraming framing_;
  ENetHost* host_;
  ENetAddress service_{};
  ENetPeer* peer_ = nullptr;
};

/// Datagrams into a real service socket and the screen in front of it, from a stranger that holds a cookie and from a
/// connected client's own address. A step's kind says who sends it and how: 0 as it is, 1 behind the stranger's cookie,
/// 2 behind the stranger's tag alone, 3 from the connected client, behind its tag and with its header; and then how
/// many times the service looks at its socket.
class UdpTarget final : public FuzzTarget {
 private:
  std::vector<Bytes> Seeds() override {
    // A connect as ENet would send it after the header, and a ping, a farewell and a reliable message.
    ENetProtocol connect{};
    connect.connect = {
        .header = {Acknowledged(ENET_PROTOCOL_COMMAND_CONNECT), 0xff, ENET_HOST_TO_NET_16(1)},
        .outgoingPeerID = 0,
        .incomingSessionID = 0xff,
        .outgoingSessionID = 0xff,
        .mtu = ENET_HOST_TO_NET_32(1392),
        .windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE),
        .channelCount = ENET_HOST_TO_NET_32(2),
        .packetThrottleInterval = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_INTERVAL),
        .packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION),
        .packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION),
        .connectID = ENET_HOST_TO_NET_32(12345),
    };
    const auto datagram = [](uint16_t peer, const ENetProtocol& command, ByteView payload = {}) {
      Bytes bytes{static_cast<uint8_t>(peer >> 8), static_cast<uint8_t>(peer), 0, 0, 0, 0};
      const auto* raw = reinterpret_cast<const uint8_t*>(&command);
      bytes.insert(bytes.end(), raw, raw + enet_protocol_command_size(command.header.command));
      bytes.insert(bytes.end(), payload.begin(), payload.end());
      return bytes;
    };
    const Bytes connecting = datagram(ENET_PROTOCOL_MAXIMUM_PEER_ID, connect);

    ENetProtocol ping{.ping = {{Acknowledged(ENET_PROTOCOL_COMMAND_PING), 0xff, 0}}};
    ENetProtocol farewell{.disconnect = {{ENET_PROTOCOL_COMMAND_DISCONNECT, 0xff, 0}, 0}};
    const Bytes payload{1, 2, 3};
    ENetProtocol message{
        .sendReliable = {{Acknowledged(ENET_PROTOCOL_COMMAND_SEND_RELIABLE), 0, ENET_HOST_TO_NET_16(1)},
                         ENET_HOST_TO_NET_16(static_cast<uint16_t>(payload.size()))}};

    std::vector<Bytes> seeds;
    for (const uint8_t kind : {0, 1, 2}) AppendStep(seeds.emplace_back(), kind + 4, connecting);
    for (const ENetProtocol* command : {&ping, &farewell, &message}) {
      Bytes& seed = seeds.emplace_back();
      AppendStep(seed, 3 + 4, datagram(0, *command, command == &message ? ByteView(payload) : ByteView()));
      AppendStep(seed, 1 + 4, connecting);
    }
    AppendStep(seeds.emplace_back(), 0, handshake::MakeKnock(42));
    return seeds;
  }

  void Run(ByteView input) override {
    const std::unique_ptr<Transport> service = network_.Listen({"127.0.0.1", 0}, {.Total = 8, .PerAddress = 4});
    if (!service) return;
    Caller player(service->Port());
    Caller stranger(service->Port());
    const auto look = [&](int times) {
      for (int time = 0; time < times; ++time) {
        while (service->Poll()) {
        }
        player.Service(network_.Now(), true);
        stranger.Service(network_.Now(), false);
      }
    };
    for (const Time end = network_.Now() + 1s; network_.Now() < end;) {
      look(1);
      if (player.IsConnected() && stranger.HasCookie()) break;
      service->Wait(1ms);
    }

    for (const Step& step : SplitSteps(input)) {
      switch (step.Kind % 4) {
        case 0: stranger.SendRaw(step.Data); break;
        case 1: stranger.SendFramed(step.Data, true, false); break;
        case 2: stranger.SendFramed(step.Data, false, false); break;
        default: player.SendFramed(step.Data, false, true); break;
      }
      look(1 + step.Kind / 4 % 4);
    }
  }

  UdpNetwork network_;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeUdpTarget() { return std::make_unique<UdpTarget>(); }

}  // namespace tandemere::fuzz
