/*
 * Writes each envelope as one JSON line on the process's original standard output and keeps a
 * count for each kind, which TryClaim lowers as the script's awaits use envelopes up.
 */
#include "apps/host/Outbox.h"

#include <unistd.h>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"
#include "schemas/envelope_generated.h"

namespace tandemere::host {

// The copy must be made before dup2 points the descriptor at standard error, or the envelopes
// would go there too.
Outbox::Outbox() : output_(fdopen(dup(STDOUT_FILENO), "w")) {
  if (output_ == nullptr) throw core::FileError("Standard output is not open.");
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

Outbox::~Outbox() { std::fclose(output_); }

void Outbox::Publish(std::span<const uint8_t> envelope) {
  // This verifies the buffer, which makes the unchecked accessor below safe.
  const std::string json = schemas::EnvelopeToJson(envelope);
  const auto kind = static_cast<uint8_t>(v1::GetMessageEnvelope(envelope.data())->payload_type());
  const std::string line =
      core::Format(R"({{"kind":{0},"hex":"{1}","envelope":{2}}})", kind, core::ToHex(envelope), json);

  const std::lock_guard lock(mutex_);
  std::fprintf(output_, "%s\n", line.c_str());
  // Flushed line by line, so that a reader on a pipe gets each envelope at once.
  std::fflush(output_);
  ++unclaimed_[kind];
}

bool Outbox::TryClaim(uint8_t kind) {
  const std::lock_guard lock(mutex_);
  if (unclaimed_[kind] == 0) return false;
  --unclaimed_[kind];
  return true;
}

}  // namespace tandemere::host
