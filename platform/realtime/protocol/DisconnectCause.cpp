/*
 * Gives each disconnect cause its enumerator's name as text, without allocating: the views point
 * at string literals, which outlive any caller.
 */
#include "platform/realtime/protocol/DisconnectCause.h"

namespace tandemere::realtime {

std::string_view ToString(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::ByClientLogic: return "ByClientLogic";
    case DisconnectCause::ServiceUnreachable: return "ServiceUnreachable";
    case DisconnectCause::Timeout: return "Timeout";
    case DisconnectCause::CustomAuthenticationFailed: return "CustomAuthenticationFailed";
    case DisconnectCause::Replaced: return "Replaced";
    case DisconnectCause::IncompatibleProtocol: return "IncompatibleProtocol";
    case DisconnectCause::ProtocolViolation: return "ProtocolViolation";
    case DisconnectCause::Flooding: return "Flooding";
    case DisconnectCause::TooSlow: return "TooSlow";
    case DisconnectCause::ServiceStopped: return "ServiceStopped";
  }
  // Reached only by a value that matches no enumerator, which a `uint8_t` enum can hold. With no
  // `default` label, compilers can warn about an enumerator left out above.
  return "Unknown";
}

}  // namespace tandemere::realtime
