#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandemere::realtime {

/// Where a service listens. The default is the loopback address that the programs use when they are told no other.
struct Address {
  static constexpr uint16_t kDefaultPort = 47820;

  /// An IPv4 address or a host name.
  std::string Host = "127.0.0.1";
  uint16_t Port = kDefaultPort;

  /// Reads "HOST:PORT"; none for any other text.
  static std::optional<Address> Parse(std::string_view text);
  std::string ToString() const;

  bool operator==(const Address&) const = default;
};

}  // namespace tandemere::realtime
