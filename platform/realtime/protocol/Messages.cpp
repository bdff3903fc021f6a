/*
 * Converts messages to and from bytes: the index of the variant's alternative, then the fields of
 * that alternative. Encoding visits the variant, while decoding reads the index and searches for
 * the type at that place. Both directions depend on the order of alternatives in the variants.
 */
#include "platform/realtime/protocol/Messages.h"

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
  return "Unknown";
}

namespace {

template <typename Message>
Bytes Encode(const Message& message) {
  WireWriter wire;
  wire(message.index());
  std::visit([&](const auto& body) { wire(body); }, message);
  return wire.Take();
}

// Turns a number known only at run time into a type by trying each alternative in turn: for a
// `ClientMessage`, kind 3 reads a `Ping`, and 13 runs past the last alternative and throws.
template <typename Message, size_t Candidate = 0>
Message ReadBody(size_t kind, WireReader& wire) {
  if constexpr (Candidate == std::variant_size_v<Message>) {
    throw ProtocolError("an unknown kind of message");
  } else {
    if (kind == Candidate) return wire.Next<std::variant_alternative_t<Candidate, Message>>();
    return ReadBody<Message, Candidate + 1>(kind, wire);
  }
}

template <typename Message>
Message Decode(WireReader& wire) {
  return ReadBody<Message>(wire.Next<uint8_t>(), wire);
}

}  // namespace

void InputSamples::Fields(const InputSamples& self, WireWriter& wire) {
  wire(self.GameId, self.Samples.size());
  PackedInput previous;
  for (const InputSample& sample : self.Samples) {
    wire(sample.Tick);
    // The first sample is written against an empty input and each later one against its
    // predecessor, so an input that did not change costs only its change header.
    sample.Input.WriteChangeFrom(previous, wire);
    previous = sample.Input;
  }
}

void InputSamples::Fields(InputSamples& self, WireReader& wire) {
  wire(self.GameId);
  self.Samples.resize(wire.NextListLength());
  PackedInput latest;
  for (InputSample& sample : self.Samples) {
    wire(sample.Tick);
    // `latest` carries over between samples because each change builds on the input before it.
    latest.ReadChange(wire);
    sample.Input = latest;
  }
}

Bytes EncodeClientMessage(const ClientMessage& message) { return Encode(message); }
Bytes EncodeServiceMessage(const ServiceMessage& message) { return Encode(message); }

ClientMessage DecodeClientMessage(ByteView bytes) {
  WireReader wire(bytes);
  auto message = Decode<ClientMessage>(wire);
  const auto* hello = std::get_if<Hello>(&message);
  // A `Hello` of another version has only its number read. Its remaining bytes are tolerated, so
  // that the caller gets the message and can see the version instead of a `ProtocolError`.
  if (!hello || hello->Protocol == kProtocolVersion) wire.ExpectEnd();
  return message;
}

ServiceMessage DecodeServiceMessage(ByteView bytes) {
  WireReader wire(bytes);
  auto message = Decode<ServiceMessage>(wire);
  wire.ExpectEnd();
  return message;
}

}  // namespace tandemere::realtime
