#include "platform/realtime/transport/UdpNetwork.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <array>
#include <future>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/realtime/transport/DatagramScreen.h"

namespace tandemere::realtime {
namespace {

constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
constexpr size_t kChannelCount = 2;

/// A client holds one connection, and a few more that are still closing.
constexpr size_t kClientPeers = 8;

/// Longer than the protocol's keep-alive time-out, which decides; this one frees connections that never finish closing.
constexpr uint32_t kGiveUpMilliseconds = 30'000;

/// ENet doubles its wait with every loss, so an outage would be followed by a silence just as long.
constexpr uint32_t kLongestResendWaitMilliseconds = 500;

using HostAddress = std::optional<ENetAddress>;

HostAddress Resolve(const Address& address) {
  ENetAddress resolved{.host = 0, .port = address.Port};
  if (enet_address_set_host(&resolved, address.Host.c_str()) != 0) return std::nullopt;
  return resolved;
}

/// Looks a host name up on a thread of its own. Unlike that of `std::async`, the future can be dropped without waiting.
std::future<HostAddress> ResolveInBackground(const Address& address) {
  std::packaged_task<HostAddress(const Address&)> lookup(Resolve);
  std::future<HostAddress> result = lookup.get_future();
  if (ENetAddress numeric{}; enet_address_set_host_ip(&numeric, address.Host.c_str()) == 0) {
    lookup(address);
  } else {
    std::thread(std::move(lookup), address).detach();
  }
  return result;
}

class UdpTransport final : public Transport {
 public:
  explicit UdpTransport(ENetHost* host) : host_(host), slots_(host->peerCount) {
    host_->maximumPacketSize = kMaxMessageBytes;
    host_->maximumWaitingData = 2 * kMaxMessageBytes;
    host_->intercept = [](ENetHost* self, ENetEvent*) { return IsSafeToReceive(*self) ? 0 : 1; };
  }

  ~UdpTransport() override {
    Flush();
    enet_host_destroy(host_);
  }

  PeerId Connect(const Address& address) override {
    lookups_.emplace(++last_id_, ResolveInBackground(address));
    return last_id_;
  }

  void Send(PeerId id, ByteView message, Delivery delivery) override {
    const auto found = peers_.find(id);
    const bool reliable = delivery == Delivery::Reliable;
    if (found == peers_.end() || (cut_ && !reliable)) return;

    const uint32_t flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    if (!packet) return;
    CountAsBacklog(*packet, SlotOf(found->second));
    if (enet_peer_send(found->second, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
      enet_packet_destroy(packet);
    }
  }

  void Close(PeerId id) override {
    lookups_.erase(id);
    const auto found = peers_.find(id);
    if (found == peers_.end()) return;
    ENetPeer* peer = found->second;
    Forget(peer);
    enet_peer_disconnect_later(peer, 0);
  }

  size_t Backlog(PeerId id) const override {
    const auto found = peers_.find(id);
    return found == peers_.end() ? 0 : slots_[found->second->incomingPeerID].Backlog;
  }

  std::optional<TransportEvent> Poll() override {
    if (auto failure = DialResolvedHost()) return failure;
    if (cut_) {
      DiscardIncoming();
      return std::nullopt;
    }
    // Servicing gives up after a burst of datagrams or a bad one, without handing over what it had received by then.
    for (ENetEvent event; enet_host_service(host_, &event, 0) > 0 || enet_host_check_events(host_, &event) > 0;) {
      if (auto translated = Translate(event)) return translated;
    }
    LimitResendWaits();
    return std::nullopt;
  }

  void Flush() override {
    if (!cut_) enet_host_flush(host_);
  }

  void Wait(Time limit) override {
    uint32_t condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(limit);
    enet_socket_wait(host_->socket, &condition, static_cast<uint32_t>(milliseconds.count()));
  }

  void SetCut(bool cut) override { cut_ = cut; }
  uint16_t Port() const override { return host_->address.port; }

 private:
  /// What we keep for each of ENet's peers. The id is 0 while the peer is unused or closing.
  struct Slot {
    PeerId Id = 0;
    size_t Backlog = 0;
  };

  static void CountAsBacklog(ENetPacket& packet, Slot& slot) {
    slot.Backlog += packet.dataLength;
    packet.userData = &slot;
    packet.freeCallback = [](ENetPacket* done) { static_cast<Slot*>(done->userData)->Backlog -= done->dataLength; };
  }

  Slot& SlotOf(const ENetPeer* peer) { return slots_[peer->incomingPeerID]; }

  void Remember(ENetPeer* peer, PeerId id) {
    SlotOf(peer).Id = id;
    peers_[id] = peer;
    enet_peer_timeout(peer, 0, kGiveUpMilliseconds, kGiveUpMilliseconds);
  }

  void Forget(const ENetPeer* peer) { peers_.erase(std::exchange(SlotOf(peer).Id, 0)); }

  /// Connects to a host whose address has become known; answers an event when that fails.
  std::optional<TransportEvent> DialResolvedHost() {
    const auto ready = std::ranges::find_if(
        lookups_, [](const auto& lookup) { return lookup.second.wait_for(Time(0)) == std::future_status::ready; });
    if (ready == lookups_.end()) return std::nullopt;

    const PeerId id = ready->first;
    const HostAddress address = ready->second.get();
    lookups_.erase(ready);
    AbandonClosingPeers();
    ENetPeer* peer = address ? enet_host_connect(host_, &*address, kChannelCount, 0) : nullptr;
    if (!peer) return TransportEvent{TransportEvent::Kind::Closed, id, {}};
    Remember(peer, id);
    return std::nullopt;
  }

  /// A restarted service numbers its connections as before, so it would take an old one's farewell for the new one's.
  void AbandonClosingPeers() {
    for (ENetPeer& peer : std::span(host_->peers, host_->peerCount)) {
      if (SlotOf(&peer).Id == 0) enet_peer_disconnect_now(&peer, 0);
    }
  }

  std::optional<TransportEvent> Translate(const ENetEvent& event) {
    const std::unique_ptr<ENetPacket, decltype(&enet_packet_destroy)> packet(event.packet, enet_packet_destroy);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      if (SlotOf(event.peer).Id == 0) Remember(event.peer, ++last_id_);
      // Under jitter ENet would otherwise throw unreliable messages away, and those carry the input.
      enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
      return TransportEvent{TransportEvent::Kind::Connected, SlotOf(event.peer).Id, {}};
    }

    const PeerId id = SlotOf(event.peer).Id;
    if (id == 0) return std::nullopt;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      return TransportEvent{TransportEvent::Kind::Received, id, Bytes(packet->data, packet->data + packet->dataLength)};
    }
    Forget(event.peer);
    return TransportEvent{TransportEvent::Kind::Closed, id, {}};
  }

  void DiscardIncoming() {
    std::array<uint8_t, ENET_PROTOCOL_MAXIMUM_MTU> datagram;
    ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
    while (enet_socket_receive(host_->socket, nullptr, &buffer, 1) > 0) {
    }
  }

  void LimitResendWaits() {
    for (const auto& [id, peer] : peers_) {
      const uint32_t limit = std::max(kLongestResendWaitMilliseconds, 2 * peer->roundTripTime);
      ENetList* sent = &peer->sentReliableCommands;
      for (ENetListIterator node = enet_list_begin(sent); node != enet_list_end(sent); node = enet_list_next(node)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(node);
        command->roundTripTimeout = std::min(command->roundTripTimeout, limit);
        if (ENET_TIME_LESS(command->sentTime + limit, peer->nextTimeout)) peer->nextTimeout = command->sentTime + limit;
      }
    }
  }

  ENetHost* host_;
  std::vector<Slot> slots_;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  std::unordered_map<PeerId, std::future<HostAddress>> lookups_;
  PeerId last_id_ = 0;
  bool cut_ = false;
};

std::unique_ptr<Transport> MakeTransport(const ENetAddress* address, ConnectionLimits limits) {
  static const bool ready = enet_initialize() == 0;
  ENetHost* host = ready ? enet_host_create(address, limits.Total, kChannelCount, 0, 0) : nullptr;
  if (!host) return nullptr;
  host->duplicatePeers = limits.PerAddress;
  return std::make_unique<UdpTransport>(host);
}

}  // namespace

std::unique_ptr<Transport> UdpNetwork::Listen(const Address& address, ConnectionLimits limits) {
  const HostAddress resolved = Resolve(address);
  return resolved ? MakeTransport(&*resolved, limits) : nullptr;
}

std::unique_ptr<Transport> UdpNetwork::Open() { return MakeTransport(nullptr, {.Total = kClientPeers}); }

Time UdpNetwork::Now() const {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace tandemere::realtime
