#include "platform/realtime/transport/FramedHost.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/realtime/transport/DatagramScreen.h"

namespace tandemere::realtime {
namespace {

/// How often a client knocks until the service answers.
constexpr Time kKnockInterval = std::chrono::milliseconds(250);

/// Finds the hooks of a host from inside ENet's callbacks, which carry no context of their own.
class HookRegistry {
 public:
  /// Never destroyed, as hosts may outlive the statics, as in a client that is itself static.
  static HookRegistry& Instance() {
    static auto* registry = new HookRegistry();
    return *registry;
  }

  void Add(const ENetHost& host, HostHooks& hooks) {
    const std::scoped_lock lock(mutex_);
    hooks_[KeyOf(host.buffers)] = &hooks;
  }
  void Remove(const ENetHost& host) {
    const std::scoped_lock lock(mutex_);
    hooks_.erase(KeyOf(host.buffers));
  }
  /// The hooks of the host that owns these buffers, if a host does.
  HostHooks* Find(const ENetBuffer* buffers) {
    const std::scoped_lock lock(mutex_);
    const auto found = hooks_.find(KeyOf(buffers));
    return found == hooks_.end() ? nullptr : found->second;
  }

 private:
  static uintptr_t KeyOf(const ENetBuffer* buffers) { return reinterpret_cast<uintptr_t>(buffers); }

  std::mutex mutex_;
  std::unordered_map<uintptr_t, HostHooks*> hooks_;
};

/// ENet calls this for every datagram when it is set: with its host's own buffers when it is about to send one, and
/// with a buffer of its own when it has received one. ENet puts the answer in four bytes behind the header and checks
/// it on arrival; it is always 0, as the prefix carries what matters.
enet_uint32 FrameOutgoing(const ENetBuffer* buffers, size_t /*count*/) {
  // Only a host's own buffers are found, and ENet sends them as they are after this call.
  if (HostHooks* hooks = HookRegistry::Instance().Find(buffers)) hooks->Frame(const_cast<ENetBuffer&>(buffers[0]));
  return 0;
}

int Intercept(ENetHost* host, ENetEvent* /*event*/) {
  HostHooks* hooks = HookRegistry::Instance().Find(host->buffers);
  return hooks && hooks->Admit() ? 0 : 1;
}

}  // namespace

ENetHost* CreateFramedHost(const ENetAddress* address, size_t peers, size_t channels, HostHooks& hooks) {
  static const bool ready = enet_initialize() == 0;
  ENetHost* host = ready ? enet_host_create(address, peers, channels, 0, 0) : nullptr;
  if (!host) return nullptr;
  host->checksum = FrameOutgoing;
  host->intercept = Intercept;
  HookRegistry::Instance().Add(*host, hooks);
  return host;
}

void DestroyFramedHost(ENetHost* host) {
  HookRegistry::Instance().Remove(*host);
  enet_host_destroy(host);
}

void ClientFraming::Attach(ENetHost& host, const ENetAddress& service) {
  host_ = &host;
  service_ = service;
}

bool ClientFraming::Knock(Time now) {
  if (!host_) return false;
  ENetEvent ignored;
  enet_host_service(host_, &ignored, 0);
  if (cookie_) return true;
  if (now >= next_knock_) {
    next_knock_ = now + kKnockInterval;
    Bytes knock = handshake::MakeKnock(tag_);
    const ENetBuffer buffer{.data = knock.data(), .dataLength = knock.size()};
    enet_socket_send(host_->socket, &service_, &buffer, 1);
  }
  return false;
}

bool ClientFraming::Admit() {
  if (!host_) return false;
  const ByteView datagram(host_->receivedData, host_->receivedDataLength);
  if (!cookie_) {
    // Until the service has answered, only its answer is of interest.
    if (host_->receivedAddress.host == service_.host && host_->receivedAddress.port == service_.port) {
      cookie_ = handshake::ReadCookie(datagram, tag_);
    }
    return false;
  }
  const std::optional<handshake::Prefix> prefix = handshake::ReadPrefix(datagram);
  if (prefix && prefix->Type == handshake::Kind::Bound) {
    if (prefix->Connection != tag_) return false;
    host_->receivedData += datagram.size() - prefix->Length;
    host_->receivedDataLength = prefix->Length;
    return IsSafeToReceive(*host_);
  }
  // The service names the connection only once it is complete; before, it sends its answer to the connect.
  return AnswersTheConnect(*host_, host_->peers[0]) && IsSafeToReceive(*host_);
}

void ClientFraming::Frame(ENetBuffer& header) {
  // Until the service has answered the connect, the connection has no place there, and shows its cookie.
  const bool placed = host_ && host_->peers[0].outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID;
  PutInFront(handshake::MakePrefix(tag_, placed ? std::nullopt : cookie_), header, framed_);
}

void PutInFront(ByteView prefix, ENetBuffer& header, FramedHeader& storage) {
  if (header.dataLength + prefix.size() > storage.size()) return;
  std::memcpy(storage.data(), prefix.data(), prefix.size());
  std::memcpy(storage.data() + prefix.size(), header.data, header.dataLength);
  // ENet writes the checksum into its own copy of the header after the hook.
  std::memset(storage.data() + prefix.size() + header.dataLength - sizeof(enet_uint32), 0, sizeof(enet_uint32));
  header.data = storage.data();
  header.dataLength += prefix.size();
}

}  // namespace tandemere::realtime
