#include "platform/realtime/transport/UdpNetwork.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/realtime/transport/DatagramScreen.h"
#include "platform/realtime/transport/FramedHost.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
constexpr size_t kChannelCount = 2;

/// Longer than the protocol's keep-alive time-out, which decides; this one frees connections that never finish closing.
constexpr uint32_t kGiveUpMilliseconds = 30'000;

/// ENet doubles its wait with every loss, so an outage would be followed by a silence just as long.
constexpr uint32_t kLongestResendWaitMilliseconds = 500;

/// How long a client's closed connection keeps its socket to see its farewell acknowledged.
constexpr Time kFarewellTime = 3s;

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

Time SteadyNow() { return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch()); }

/// What we keep for each of ENet's connections. The id is 0 while the connection is unused or closing.
struct Slot {
  PeerId Id = 0;
  size_t Backlog = 0;
};

ENetHost* CreateHost(const ENetAddress* address, size_t peers, HostHooks& hooks) {
  ENetHost* host = CreateFramedHost(address, peers, kChannelCount, hooks);
  if (!host) return nullptr;
  host->maximumPacketSize = kMaxMessageBytes;
  host->maximumWaitingData = 2 * kMaxMessageBytes;
  return host;
}

/// Queues a message and counts it as the slot's backlog until ENet lets it go.
void SendOn(ENetPeer& peer, Slot& slot, ByteView message, Delivery delivery) {
  const bool reliable = delivery == Delivery::Reliable;
  const uint32_t flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
  ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
  if (!packet) return;
  slot.Backlog += packet->dataLength;
  packet->userData = &slot;
  packet->freeCallback = [](ENetPacket* done) { static_cast<Slot*>(done->userData)->Backlog -= done->dataLength; };
  if (enet_peer_send(&peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
    enet_packet_destroy(packet);
  }
}

void GiveUpAfterAWhile(ENetPeer& peer) { enet_peer_timeout(&peer, 0, kGiveUpMilliseconds, kGiveUpMilliseconds); }

void PrepareConnected(ENetPeer& peer) {
  // Under jitter ENet would otherwise throw unreliable messages away, and those carry the input.
  enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

bool IsBeingMade(const ENetPeer& peer) {
  return peer.state >= ENET_PEER_STATE_CONNECTING && peer.state < ENET_PEER_STATE_CONNECTED;
}

void LimitResendWaits(ENetPeer& peer) {
  // While a connection is being made its round trip is still ENet's guess, and a half-open one soon is given up.
  const uint32_t limit = IsBeingMade(peer) ? kLongestResendWaitMilliseconds
                                           : std::max(kLongestResendWaitMilliseconds, 2 * peer.roundTripTime);
  ENetList* sent = &peer.sentReliableCommands;
  for (ENetListIterator node = enet_list_begin(sent); node != enet_list_end(sent); node = enet_list_next(node)) {
    auto* command = reinterpret_cast<ENetOutgoingCommand*>(node);
    command->roundTripTimeout = std::min(command->roundTripTimeout, limit);
    if (ENET_TIME_LESS(command->sentTime + limit, peer.nextTimeout)) peer.nextTimeout = command->sentTime + limit;
  }
}

void DiscardIncoming(ENetHost& host) {
  std::array<uint8_t, ENET_PROTOCOL_MAXIMUM_MTU> datagram;
  ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
  while (enet_socket_receive(host.socket, nullptr, &buffer, 1) > 0) {
  }
}

void WaitOn(const ENetHost* host, Time limit) {
  if (!host) return std::this_thread::sleep_for(limit);
  uint32_t condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(limit);
  enet_socket_wait(host->socket, &condition, static_cast<uint32_t>(milliseconds.count()));
}

/// Takes one event that ENet has ready, servicing the socket when none is.
bool NextEvent(ENetHost& host, ENetEvent& event) {
  // Servicing gives up after a burst of datagrams or a bad one, without handing over what it had received by then.
  return enet_host_service(&host, &event, 0) > 0 || enet_host_check_events(&host, &event) > 0;
}

using PacketHolder = std::unique_ptr<ENetPacket, decltype(&enet_packet_destroy)>;

TransportEvent Received(PeerId id, const ENetPacket& packet) {
  return {TransportEvent::Kind::Received, id, Bytes(packet.data, packet.data + packet.dataLength)};
}

/// A service's end point: one socket that many clients connect to, behind a screen.
class UdpListener final : public Transport, private HostHooks {
 public:
  /// Null when the address cannot be bound.
  static std::unique_ptr<Transport> Bind(const ENetAddress& address, const ConnectionLimits& limits) {
    std::unique_ptr<UdpListener> listener(new UdpListener());
    ENetHost* host = CreateHost(&address, limits.Total, *listener);
    if (!host) return nullptr;
    host->duplicatePeers = limits.PerAddress;
    listener->host_ = host;
    listener->slots_.resize(host->peerCount);
    listener->screen_.emplace(*host, limits, SteadyNow());
    return listener;
  }

  ~UdpListener() override {
    if (!host_) return;
    Flush();
    DestroyFramedHost(host_);
  }

  /// A listener only answers.
  PeerId Connect(const Address&) override {
    refused_.push_back(++last_id_);
    return last_id_;
  }

  void Send(PeerId id, ByteView message, Delivery delivery) override {
    const auto found = peers_.find(id);
    if (found == peers_.end() || (cut_ && delivery == Delivery::Unreliable)) return;
    SendOn(*found->second, SlotOf(found->second), message, delivery);
  }

  void Close(PeerId id) override {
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
    if (!refused_.empty()) {
      const PeerId id = refused_.back();
      refused_.pop_back();
      return TransportEvent{TransportEvent::Kind::Closed, id, {}};
    }
    if (cut_) {
      DiscardIncoming(*host_);
      return std::nullopt;
    }
    screen_->Sweep(SteadyNow());
    for (ENetEvent event; NextEvent(*host_, event);) {
      if (auto translated = Translate(event)) return translated;
    }
    for (ENetPeer& peer : std::span(host_->peers, host_->peerCount)) {
      if (peer.state != ENET_PEER_STATE_DISCONNECTED) LimitResendWaits(peer);
    }
    return std::nullopt;
  }

  void Flush() override {
    if (!cut_) enet_host_flush(host_);
  }

  void Wait(Time limit) override { WaitOn(host_, limit); }
  void SetCut(bool cut) override { cut_ = cut; }
  uint16_t Port() const override { return host_->address.port; }

 private:
  UdpListener() = default;

  bool Admit() override { return screen_->Admit(SteadyNow()); }
  void Frame(ENetBuffer& header) override { screen_->Frame(header); }

  Slot& SlotOf(const ENetPeer* peer) { return slots_[peer->incomingPeerID]; }

  void Forget(const ENetPeer* peer) { peers_.erase(std::exchange(SlotOf(peer).Id, 0)); }

  std::optional<TransportEvent> Translate(const ENetEvent& event) {
    const PacketHolder packet(event.packet, enet_packet_destroy);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      screen_->Completed(*event.peer);
      const PeerId id = ++last_id_;
      SlotOf(event.peer).Id = id;
      peers_[id] = event.peer;
      GiveUpAfterAWhile(*event.peer);
      PrepareConnected(*event.peer);
      return TransportEvent{TransportEvent::Kind::Connected, id, {}};
    }

    const PeerId id = SlotOf(event.peer).Id;
    if (id == 0) return std::nullopt;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) return Received(id, *packet);
    Forget(event.peer);
    return TransportEvent{TransportEvent::Kind::Closed, id, {}};
  }

  ENetHost* host_ = nullptr;
  std::optional<DatagramScreen> screen_;
  std::vector<Slot> slots_;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  std::vector<PeerId> refused_;
  PeerId last_id_ = 0;
  bool cut_ = false;
};

/// One connection of a client, with a socket of its own, so that nothing that was meant for an earlier one (a service
/// resends its farewell for a long time) can reach it.
class Link final {
 public:
  explicit Link(const Address& service)
      : host_(CreateHost(nullptr, 1, framing_)), lookup_(ResolveInBackground(service)) {}
  ~Link() {
    // Destroying the host frees its packets, whose counts live here.
    if (host_) DestroyFramedHost(host_);
  }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  bool HasHost() const { return host_ != nullptr; }
  ENetHost& Host() const { return *host_; }
  /// Null until the service has answered the knock.
  ENetPeer* Peer() const { return peer_; }
  Slot& Counts() { return counts_; }
  const Slot& Counts() const { return counts_; }

  /// Knocks until the service answers, then begins the connection. False when it cannot be begun.
  bool Dial(Time now) {
    if (peer_) return true;
    if (!address_) {
      if (lookup_.wait_for(0s) != std::future_status::ready) return true;
      address_ = lookup_.get();
      if (!address_) return false;
      framing_.Attach(*host_, *address_);
    }
    if (!framing_.Knock(now)) return true;
    peer_ = enet_host_connect(host_, &*address_, kChannelCount, 0);
    if (!peer_) return false;
    GiveUpAfterAWhile(*peer_);
    return true;
  }

  bool Closing = false;
  Time GiveUp{0};

 private:
  ClientFraming framing_;
  ENetHost* host_;
  ENetPeer* peer_ = nullptr;
  std::future<HostAddress> lookup_;
  HostAddress address_;
  Slot counts_;
};

/// A client's end point, which makes a `Link` for each connection.
class UdpDialer final : public Transport {
 public:
  ~UdpDialer() override { Flush(); }

  PeerId Connect(const Address& address) override {
    auto link = std::make_unique<Link>(address);
    if (!link->HasHost()) {
      failed_.push_back(++last_id_);
      return last_id_;
    }
    links_.emplace(++last_id_, std::move(link));
    return last_id_;
  }

  void Send(PeerId id, ByteView message, Delivery delivery) override {
    Link* link = Live(id);
    if (!link || !link->Peer() || (cut_ && delivery == Delivery::Unreliable)) return;
    SendOn(*link->Peer(), link->Counts(), message, delivery);
  }

  void Close(PeerId id) override {
    Link* link = Live(id);
    if (!link) return;
    if (!link->Peer()) return Destroy(id);
    link->Closing = true;
    link->GiveUp = SteadyNow() + kFarewellTime;
    enet_peer_disconnect_later(link->Peer(), 0);
  }

  size_t Backlog(PeerId id) const override {
    const auto found = links_.find(id);
    return found == links_.end() || found->second->Closing ? 0 : found->second->Counts().Backlog;
  }

  std::optional<TransportEvent> Poll() override {
    if (!failed_.empty()) return Closed(failed_.back(), failed_);
    if (cut_) {
      for (auto& [id, link] : links_) DiscardIncoming(link->Host());
      return std::nullopt;
    }
    DialResolvedHosts();
    if (!failed_.empty()) return Closed(failed_.back(), failed_);
    for (auto& [id, link] : links_) {
      ENetPeer* peer = link->Peer();
      if (!peer) continue;
      for (ENetEvent event; NextEvent(link->Host(), event);) {
        const PacketHolder packet(event.packet, enet_packet_destroy);
        if (link->Closing) continue;
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
          PrepareConnected(*peer);
          return TransportEvent{TransportEvent::Kind::Connected, id, {}};
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) return Received(id, *packet);
        lost_.push_back(id);
        break;
      }
      if (!link->Closing) LimitResendWaits(*peer);
    }
    EndFinishedFarewells();
    if (!lost_.empty()) {
      const PeerId id = lost_.back();
      Destroy(id);
      return Closed(id, lost_);
    }
    return std::nullopt;
  }

  void Flush() override {
    if (cut_) return;
    for (auto& [id, link] : links_) enet_host_flush(&link->Host());
  }

  void Wait(Time limit) override {
    const auto open =
        std::find_if(links_.rbegin(), links_.rend(), [](const auto& entry) { return !entry.second->Closing; });
    WaitOn(open == links_.rend() ? nullptr : &open->second->Host(), limit);
  }

  void SetCut(bool cut) override { cut_ = cut; }

  uint16_t Port() const override { return links_.empty() ? 0 : links_.rbegin()->second->Host().address.port; }

 private:
  static TransportEvent Closed(PeerId id, std::vector<PeerId>& from) {
    std::erase(from, id);
    return {TransportEvent::Kind::Closed, id, {}};
  }

  Link* Live(PeerId id) {
    const auto found = links_.find(id);
    return found == links_.end() || found->second->Closing ? nullptr : found->second.get();
  }

  void Destroy(PeerId id) { links_.erase(id); }

  void DialResolvedHosts() {
    const Time now = SteadyNow();
    for (auto& [id, link] : links_) {
      if (!link->Closing && !link->Dial(now)) failed_.push_back(id);
    }
    for (const PeerId id : failed_) Destroy(id);
  }

  void EndFinishedFarewells() {
    const Time now = SteadyNow();
    std::erase_if(links_, [now](const auto& entry) {
      const Link& link = *entry.second;
      return link.Closing && (link.Peer()->state == ENET_PEER_STATE_DISCONNECTED || now >= link.GiveUp);
    });
  }

  std::map<PeerId, std::unique_ptr<Link>> links_;
  /// Connections that ended, still to be told of.
  std::vector<PeerId> failed_;
  std::vector<PeerId> lost_;
  PeerId last_id_ = 0;
  bool cut_ = false;
};

}  // namespace

std::unique_ptr<Transport> UdpNetwork::Listen(const Address& address, ConnectionLimits limits) {
  const HostAddress resolved = Resolve(address);
  return resolved ? UdpListener::Bind(*resolved, limits) : nullptr;
}

std::unique_ptr<Transport> UdpNetwork::Open() { return std::make_unique<UdpDialer>(); }

Time UdpNetwork::Now() const { return SteadyNow(); }

}  // namespace tandemere::realtime
