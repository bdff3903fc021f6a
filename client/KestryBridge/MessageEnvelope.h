#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/MessagePayload.h"
#include "client/KestryBridge/Tables.h"

namespace tandemere::client {

/// One received message. It owns its bytes; the payload is read anew on each call and throws `core::OutOfRangeError`
/// when it is malformed.
class MessageEnvelope {
 public:
  /// Reads the root, the kind and the request id, and throws `core::OutOfRangeError` when any of them lies outside the
  /// bytes: an envelope that can't say what it is or whom to answer is dropped where it arrives.
  explicit MessageEnvelope(std::vector<uint8_t> bytes);

  /// The bytes of an envelope around the table that `payload` writes.
  static std::vector<uint8_t> Write(MessagePayload kind, MessageType type, const TableWriter::Fill& payload,
                                    const std::string& request_id);

  MessagePayload PayloadType() const { return kind_; }
  /// The message's own table, valid while this envelope lives. Throws when there is none.
  TableView Payload() const;
  const RequestId& AssociatedRequestId() const { return id_; }

 private:
  TableView Root() const { return TableView::Root(bytes_); }

  std::vector<uint8_t> bytes_;
  MessagePayload kind_ = MessagePayload::NONE;
  RequestId id_;
};

}  // namespace tandemere::client
