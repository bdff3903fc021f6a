#include "schemas/EnvelopeJson.h"

#include <flatbuffers/idl.h>

#include "platform/core/Errors.h"
#include "schemas/envelope_bfbs_generated.h"
#include "schemas/envelope_generated.h"

namespace tandemere::schemas {
namespace {

/// A parser that knows the schemas. It keeps state while it parses, so each thread has its own.
class EnvelopeParser : public flatbuffers::Parser {
 public:
  static EnvelopeParser& OfThisThread() {
    thread_local EnvelopeParser parser;
    return parser;
  }

 private:
  EnvelopeParser() {
    if (!Deserialize(v1::MessageEnvelopeBinarySchema::data(), v1::MessageEnvelopeBinarySchema::size())) {
      throw core::InvalidOperationError("The embedded message schema is damaged");
    }
    opts.indent_step = -1;
    // A log line may quote any bytes that the host sent.
    opts.allow_non_utf8 = true;
  }
};

/// FlatBuffers prints a byte that isn't UTF-8 as \xNN, which JSON lacks; \u00NN shows the same number.
void StandardiseEscapes(std::string& json) {
  for (size_t at = json.find('\\'); at != std::string::npos; at = json.find('\\', at + 2)) {
    if (json[at + 1] == 'x') json.replace(at + 1, 1, "u00");
  }
}

}  // namespace

std::vector<uint8_t> EnvelopeFromJson(const std::string& json) {
  EnvelopeParser& parser = EnvelopeParser::OfThisThread();
  parser.opts.strict_json = false;
  if (!parser.ParseJson(json.c_str())) throw core::ArgumentError(parser.error_);
  const flatbuffers::span<uint8_t> bytes = parser.builder_.GetBufferSpan();
  return {bytes.begin(), bytes.end()};
}

std::string EnvelopeToJson(std::span<const uint8_t> envelope) {
  flatbuffers::Verifier verifier(envelope.data(), envelope.size());
  if (!v1::VerifyMessageEnvelopeBuffer(verifier)) throw core::ArgumentError("The envelope does not verify");
  EnvelopeParser& parser = EnvelopeParser::OfThisThread();
  parser.opts.strict_json = true;
  std::string json;
  if (!flatbuffers::GenerateText(parser, envelope.data(), &json)) {
    throw core::ArgumentError("The envelope has no JSON form");
  }
  StandardiseEscapes(json);
  return json;
}

}  // namespace tandemere::schemas
