#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace tandemere::testing_support {

/// Records every line of the engine log while it lives.
class LogCapture {
 public:
  LogCapture();

  /// The texts of the lines of one kind, oldest first.
  std::vector<std::string> Lines(core::LogKind kind) const;
  /// The texts of all error and exception lines.
  std::vector<std::string> Failures() const;
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<core::LogLine> lines_;
  core::Subscription subscription_;
};

}  // namespace tandemere::testing_support
