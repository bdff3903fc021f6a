/*
 * Converts an address to and from text with a colon between host and port.
 */
#include "platform/realtime/transport/Transport.h"

#include <charconv>

namespace tandemere::realtime {

std::optional<Address> Address::Parse(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;

  Address address{.Host = std::string(text.substr(0, colon))};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, address.Port);
  // Refuses an empty port, one too large for `Port`, and trailing text, as in `host:80x`, where
  // parsing stops at the x.
  if (error != std::errc() || stop != end) return std::nullopt;
  return address;
}

std::string Address::ToString() const { return Host + ":" + std::to_string(Port); }

}  // namespace tandemere::realtime
