#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/realtime/transport/Transport.h"

// How a client proves to a service that it receives at its address before the service keeps anything for it, and how
// every later datagram names the connection that it belongs to.
//
//   client                                    service
//   Knock  [kind, tag, padding]          ->   nothing kept
//          [kind, tag, cookie]           <-   Cookie: a keyed hash of the address and the tag
//   Open   [kind, tag, cookie, datagram] ->   a half-open connection, if the cookie fits the address
//   Bound  [kind, tag, datagram]         ->   only for the connection that the tag opened
//          [kind, tag, datagram]         <-   once the connection is complete; before, ENet's answer to the connect
//
// The tag is random for each connection, so nobody who cannot read the client's traffic can send for it, and nothing
// that the service sends for one connection is taken by another, even when a router gives both the same port.
namespace tandemere::realtime::handshake {

enum class Kind : uint8_t { Knock = 0xc1, Cookie = 0xc2, Open = 0xc3, Bound = 0xc4 };

/// Names one connection; 0 is none.
using Tag = uint64_t;
using Cookie = std::array<uint8_t, 16>;

/// A knock is padded to at least the size of its answer, so that nobody can use the service to flood a third party.
inline constexpr size_t kKnockBytes = 32;
inline constexpr size_t kCookieBytes = 1 + sizeof(Tag) + sizeof(Cookie);
inline constexpr size_t kOpenPrefixBytes = 1 + sizeof(Tag) + sizeof(Cookie);
inline constexpr size_t kBoundPrefixBytes = 1 + sizeof(Tag);
/// The longest prefix: what the framing adds to a datagram at most.
inline constexpr size_t kMostPrefixBytes = kOpenPrefixBytes;

/// A new random tag, never 0.
Tag NewTag();

/// Where a datagram came from: an IPv4 address and a port, both in network order as the socket gives them.
struct Sender {
  uint32_t Host = 0;
  uint16_t Port = 0;
  bool operator==(const Sender&) const = default;
};

Bytes MakeKnock(Tag tag);
/// The cookie that a datagram of kind `Cookie` carries for `tag`; none for any other datagram.
std::optional<Cookie> ReadCookie(ByteView datagram, Tag tag);

/// The first bytes of a datagram of kind `Open` or `Bound`.
Bytes MakePrefix(Tag tag, const std::optional<Cookie>& cookie);

/// What a datagram's prefix says, when it has one of kind `Knock`, `Open` or `Bound`.
struct Prefix {
  Kind Type = Kind::Bound;
  Tag Connection = 0;
  std::optional<Cookie> Proof;
  /// What follows the prefix.
  size_t Length = 0;
};
std::optional<Prefix> ReadPrefix(ByteView datagram);

/// Bakes and checks cookies without keeping anything for the addresses that it bakes them for. Its secret is random
/// and changes every `kSecretLife`; a cookie is good while the secret that baked it or the one after it is in use.
class CookieJar {
 public:
  static constexpr Time kSecretLife = std::chrono::seconds(30);

  explicit CookieJar(Time now);

  Cookie Bake(const Sender& sender, Tag tag, Time now);
  bool Fits(const Cookie& cookie, const Sender& sender, Tag tag, Time now);
  /// The datagram that answers a knock.
  Bytes Answer(const Sender& sender, Tag tag, Time now);

 private:
  using Secret = std::array<uint8_t, 32>;

  void Rotate(Time now);
  static Cookie Hash(const Secret& secret, const Sender& sender, Tag tag);

  Secret current_{};
  Secret previous_{};
  Time rotated_{0};
};

}  // namespace tandemere::realtime::handshake
