#include "client/KestryBridge/MessageEnvelope.h"

#include <algorithm>
#include <array>

#include "platform/core/Errors.h"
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

using Wire = v1::MessageEnvelope;

MessageEnvelope::MessageEnvelope(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < sizeof(flatbuffers::uoffset_t)) {
    throw core::OutOfRangeError("The message is too short to hold an envelope");
  }
  const TableView root = Root();
  kind_ = root.Get<MessagePayload>(Wire::VT_PAYLOAD_TYPE);
  id_ = root.Get<RequestId>(Wire::VT_ASSOCIATED_REQUEST_ID);
}

std::vector<uint8_t> MessageEnvelope::Write(MessagePayload kind, MessageType type, const TableWriter::Fill& payload,
                                            const std::string& request_id) {
  return TableWriter::BuildRoot([&](TableWriter& envelope) {
    // Hosts get one fixed layout: the payload is built before the id, while the id's field is added first.
    const TableWriter::TableOffset table = envelope.BuildTable(payload);
    envelope.Write(Wire::VT_ASSOCIATED_REQUEST_ID, FBID(request_id));
    envelope.Write(Wire::VT_PAYLOAD_TYPE, kind);
    envelope.Write(Wire::VT_PAYLOAD, table);
    envelope.Write(Wire::VT_MESSAGE_TYPE, type);
  });
}

TableView MessageEnvelope::Payload() const { return Root().Table(Wire::VT_PAYLOAD); }

}  // namespace tandemere::client
