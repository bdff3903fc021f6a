#pragma once

#include <enet/enet.h>

#include <array>
#include <optional>

#include "platform/realtime/transport/Handshake.h"

namespace tandemere::realtime {

/// What our own code adds to ENet's handling of one host's datagrams.
class HostHooks {
 public:
  virtual ~HostHooks() = default;
  /// Whether ENet may be given the datagram that the host has just read; may take a prefix off it first.
  virtual bool Admit() = 0;
  /// Puts a prefix in front of the header of a datagram that ENet is about to send.
  virtual void Frame(ENetBuffer& /*header*/) {}
};

/// Room for the header of an ENet datagram with the longest prefix in front of it.
using FramedHeader =
    std::array<uint8_t, handshake::kMostPrefixBytes + sizeof(ENetProtocolHeader) + sizeof(enet_uint32)>;
/// Points `header` at a copy of itself in `storage` with `prefix` in front, for ENet to send in its place.
void PutInFront(ByteView prefix, ENetBuffer& header, FramedHeader& storage);

/// An ENet host whose datagrams pass through `hooks`, which must outlive it; null when ENet cannot make one. Every
/// datagram of such a host has four bytes behind its header that are always 0, so both ends must be made here.
ENetHost* CreateFramedHost(const ENetAddress* address, size_t peers, size_t channels, HostHooks& hooks);
void DestroyFramedHost(ENetHost* host);

/// A client's side of the handshake, for a host with one connection: it knocks until the service answers with a
/// cookie, shows the cookie until the service has placed the connection, and then names it by its tag alone. It takes
/// from the service only datagrams behind the same tag, and, without one, only the service's answer to its connect.
class ClientFraming final : public HostHooks {
 public:
  /// Knocks start once the host and the service's address are known.
  void Attach(ENetHost& host, const ENetAddress& service);
  /// Knocks now and then; true once the service has answered, when the connection may begin.
  bool Knock(Time now);

  handshake::Tag Tag() const { return tag_; }
  const std::optional<handshake::Cookie>& Cookie() const { return cookie_; }

  bool Admit() override;
  void Frame(ENetBuffer& header) override;

 private:
  ENetHost* host_ = nullptr;
  ENetAddress service_{};
  handshake::Tag tag_ = handshake::NewTag();
  std::optional<handshake::Cookie> cookie_;
  Time next_knock_{0};
  FramedHeader framed_{};
};

}  // namespace tandemere::realtime
