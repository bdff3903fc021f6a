#pragma once

#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandemere::realtime {

/// Where a service listens. The default is the loopback address that the programs use when they are told no other.
struct Address {
  static constexpr uint16_t kDefaultPort = 47820;

  /// An IPv4 address or a host name.
  std::string Host = "127.0.0.1";
  uint16_t Port = kDefaultPort;

  /// Reads "HOST:PORT"; none for any other text.
  static std::optional<Address> Parse(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;

    Address address{.Host = std::string(text.substr(0, colon))};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, address.Port);
    if (error != std::errc() || stop != end) return std::nullopt;
    return address;
  }
  std::string ToString() const { return Host + ":" + std::to_string(Port); }

  bool operator==(const Address&) const = default;
};

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// A span of time, or a moment on a network's clock.
using Time = std::chrono::microseconds;

/// Names one connection of a transport. Ids are never used twice.
using PeerId = uint64_t;

/// No transport carries a longer message.
inline constexpr size_t kMaxMessageBytes = 2 * 1024 * 1024 + 1024;

enum class Delivery : uint8_t {
  /// Arrives once, in order with the connection's other reliable messages.
  Reliable,
  /// May be lost or overtaken, and never waits for another message.
  Unreliable,
};

struct TransportEvent {
  enum class Kind : uint8_t { Connected, Received, Closed };

  Kind Type = Kind::Connected;
  PeerId Peer = 0;
  Bytes Message;
};

/// One end point that exchanges whole messages over connections. Only `Wait` blocks. Operations on a peer that is gone
/// do nothing. Use it from one thread at a time.
class Transport {
 public:
  virtual ~Transport() = default;

  /// Begins a connection, whose outcome is a `Connected` or a `Closed` event, or silence.
  virtual PeerId Connect(const Address& address) = 0;
  virtual void Send(PeerId peer, ByteView message, Delivery delivery) = 0;
  /// Ends a connection after the reliable messages already sent. No further event names the peer.
  virtual void Close(PeerId peer) = 0;
  /// Bytes handed to `Send` that the transport still holds for the peer.
  virtual size_t Backlog(PeerId peer) const = 0;

  /// The next thing that has happened, if any.
  virtual std::optional<TransportEvent> Poll() = 0;
  /// Puts what was sent on the wire now, instead of at the next poll.
  virtual void Flush() = 0;
  /// Returns when traffic arrives or `limit` has passed.
  virtual void Wait(Time limit) = 0;

  /// While cut, everything is lost in both directions; reliable messages are sent again afterwards.
  virtual void SetCut(bool cut) = 0;
  virtual uint16_t Port() const = 0;
};

struct ConnectionLimits {
  /// The most that a transport can hold.
  static constexpr size_t kMost = 4095;

  size_t Total = 1024;
  /// Keeps one machine from taking them all.
  size_t PerAddress = 256;
  /// Connections that clients have begun and not yet completed, which are given up after a few seconds, or earlier to
  /// make way for newcomers. One address may begin a room's worth at once, as players behind one router do.
  size_t HalfOpen = 128;
  size_t HalfOpenPerAddress = 64;
};

/// Makes transports that can reach each other, and tells the time they live by. It outlives its transports.
class Network {
 public:
  virtual ~Network() = default;

  /// A transport that accepts connections; port 0 picks a free one. Null when the address cannot be bound.
  virtual std::unique_ptr<Transport> Listen(const Address& address, ConnectionLimits limits) = 0;
  /// A transport that only makes connections. Null when the system refuses one.
  virtual std::unique_ptr<Transport> Open() = 0;
  /// Never goes backwards.
  virtual Time Now() const = 0;
};

}  // namespace tandemere::realtime
