#pragma once

#include <array>
#include <string>

namespace tandemere::core {

/// The return addresses of one moment. Capturing is cheap; names are looked up only when it is printed.
class StackTrace {
 public:
  /// The caller's stack, without its innermost `skip` frames.
  static StackTrace Capture(int skip = 0);

  /// One frame a line, innermost first. Never empty.
  std::string ToString() const;

 private:
  std::array<void*, 32> frames_{};
  int first_ = 0;
  int count_ = 0;
};

}  // namespace tandemere::core
