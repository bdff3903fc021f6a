#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/MessagePayload.h"
#include "client/KestryBridge/Tables.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// The encoding of a picture.
enum class ImageType : int8_t { Jpeg, Png };

/// A flag that the host may not know.
enum class OptionalBoolean : int8_t { Unknown, True, False };
TD_ENUM_NAMES(OptionalBoolean, Unknown, True, False)

/// An identifier: opaque text, usually a GUID. An id may arrive without any text, which differs from an empty one.
struct FBID {
  std::optional<std::string> Value;

  FBID() = default;
  FBID(std::string text) : Value(std::move(text)) {}
  FBID(const char* text) : Value(text) {}
  explicit FBID(std::optional<std::string> text) : Value(std::move(text)) {}

  /// The text. Throws when there is none.
  const std::string& ToString() const;

  bool operator==(const FBID&) const = default;
  TD_MESSAGE_MODEL;
};

/// The id under which a message arrived, absent when its envelope carried none. Keep a copy to answer later.
using RequestId = std::optional<FBID>;

/// A colour with channels from 0 to 1.
struct FBColor {
  static constexpr bool kIsWireStruct = true;

  float R = 0;
  float G = 0;
  float B = 0;
  float A = 0;

  bool operator==(const FBColor&) const = default;
};

/// A position or a direction.
struct FBVector3 {
  static constexpr bool kIsWireStruct = true;

  float X = 0;
  float Y = 0;
  float Z = 0;

  bool operator==(const FBVector3&) const = default;
};

/// An encoded picture.
struct FBImage {
  ImageType Type = ImageType::Jpeg;
  std::optional<std::vector<uint8_t>> Data;  ///< Must be present when the image is written.

  TD_MESSAGE_MODEL;
};

/// The client's answer to a message that it could not decode or handle.
struct FBErrorResponse {
  static constexpr auto kPayload = MessagePayload::common_ErrorResponse;

  std::optional<std::string> Reason;

  TD_MESSAGE_MODEL;
};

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
