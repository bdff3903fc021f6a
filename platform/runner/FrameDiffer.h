#pragma once

#include <optional>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/session/SessionCallbacks.h"

namespace tandemere::runner {

/// Keeps what is known about the latest checksum error, in a form that can be compared between devices line by line.
class FrameDiffer final : public engine::Module {
 public:
  explicit FrameDiffer(engine::Engine&) {}

  void Record(const lockstep::ChecksumError& error) { error_ = error; }
  /// Every player's checksum and this device's frame. Nothing before the first error.
  std::optional<std::string> StateAsJson() const;

 private:
  std::optional<lockstep::ChecksumError> error_;
};

}  // namespace tandemere::runner
