#include "client/KestryBridge/MessagePayload.h"

#include <algorithm>
#include <array>

#include "schemas/envelope_generated.h"

namespace tandemere::client {
namespace {

struct KindRange {
  int First;
  int Last;
};

/// Kinds that only the client sends, the party answers among them, and the unused reset of a room.
constexpr std::array<KindRange, 5> kRefusedKinds{{{43, 48}, {63, 66}, {72, 76}, {79, 79}, {90, 91}}};

bool IsKnown(MessagePayload kind) { return static_cast<v1::MessagePayload>(kind) <= v1::MessagePayload::MAX; }

}  // namespace

std::string PayloadName(MessagePayload kind) {
  if (!IsKnown(kind)) return std::to_string(static_cast<int>(kind));
  return v1::EnumNameMessagePayload(static_cast<v1::MessagePayload>(kind));
}

MessageType MessageTypeOf(MessagePayload kind) {
  const std::string name = PayloadName(kind);
  if (name.ends_with("Event")) return MessageType::Event;
  return name.ends_with("Response") ? MessageType::Response : MessageType::Request;
}

bool IsDecodable(MessagePayload kind) {
  const auto holds_kind = [number = static_cast<int>(kind)](KindRange range) {
    return range.First <= number && number <= range.Last;
  };
  return IsKnown(kind) && std::ranges::none_of(kRefusedKinds, holds_kind);
}

}  // namespace tandemere::client
