#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/MessagePayload.h"
#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// The `Result` of the responses that know only these two outcomes.
enum class ResultCode : int8_t { OK, Error };
TD_ENUM_NAMES(ResultCode, OK, Error)

/// The model of a table without fields. `Tag` only keeps the types of different tables apart.
template <auto Tag>
struct EmptyTable {
  void FromFlatBuffer(const TableView&) {}
  void ToFlatBuffer(TableWriter&) const {}
};

/// The model of a request or an event that carries nothing.
template <MessagePayload Kind>
struct EmptyMessage : EmptyTable<Kind> {
  static constexpr MessagePayload kPayload = Kind;
};

/// The model of a response that carries only its result. A new one says `OK`.
template <MessagePayload Kind, class Code = ResultCode>
struct ResultMessage {
  static constexpr MessagePayload kPayload = Kind;
  /// `result` is the first field of every response table.
  static constexpr FieldSlot kResultField = 4;

  Code Result = Code::OK;

  void FromFlatBuffer(const TableView& table) { table.Read(kResultField, Result); }
  void ToFlatBuffer(TableWriter& table) const { table.Write(kResultField, Result); }
};

}  // namespace tandemere::client
