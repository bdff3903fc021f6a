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
  return json;
}

}  // namespace tandemere::schemas
