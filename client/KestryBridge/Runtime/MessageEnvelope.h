#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/Runtime/MessagePayload.h"
#include "client/KestryBridge/Runtime/TableView.h"
#include "client/KestryBridge/Runtime/TableWriter.h"

namespace tandemere::client {

/// One received message. It owns its bytes; each accessor reads them anew and throws `core::OutOfRangeError` when they
/// are malformed.
class MessageEnvelope {
 public:
  /// Checks only that there is room for the root offset.
  explicit MessageEnvelope(std::vector<uint8_t> bytes);

  /// The bytes of an envelope around the table that `payload` writes.
  static std::vector<uint8_t> Write(MessagePayload kind, MessageType type, const TableWriter::Fill& payload,
                                    const std::string& request_id);

  MessagePayload PayloadType() const;
  /// The message's own table, valid while this envelope lives. Throws when there is none.
  TableView Payload() const;
  RequestId AssociatedRequestId() const;

 private:
  TableView Root() const { return TableView::Root(bytes_); }

  std::vector<uint8_t> bytes_;
};

}  // namespace tandemere::client
