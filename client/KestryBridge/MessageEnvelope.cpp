#include "client/KestryBridge/MessageEnvelope.h"

#include "platform/core/Errors.h"
#include "schemas/envelope_generated.h"

namespace tandemere::client {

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
