#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Envelopes in FlatBuffers' JSON form, as flatc reads and prints them.
namespace tandemere::schemas {

/// Throws ArgumentError with the parser's complaint when the text doesn't follow the schemas.
std::vector<uint8_t> EnvelopeFromJson(const std::string& json);

/// Strict JSON on one line, holding only the fields that are stored. Throws ArgumentError when the buffer doesn't
/// verify, which includes a missing required field.
std::string EnvelopeToJson(std::span<const uint8_t> envelope);

}  // namespace tandemere::schemas
