#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>

namespace tandemere::host {

/// Prints the client's envelopes, one line each, and counts them for `await`. Usable from any thread.
class Outbox {
 public:
  /// Takes over standard output: whatever else the process prints there goes to standard error instead.
  Outbox();
  ~Outbox();

  /// Throws when the envelope doesn't follow the schemas.
  void Publish(std::span<const uint8_t> envelope);

  /// Claims one envelope of a kind that no earlier call has claimed.
  bool TryClaim(uint8_t kind);

 private:
  std::mutex mutex_;
  std::FILE* output_;
  std::array<int64_t, 256> unclaimed_{};
};

}  // namespace tandemere::host
