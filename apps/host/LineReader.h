#pragma once

#include <optional>
#include <string>

namespace tandemere::host {

/// Reads standard input by lines without ever blocking, so that frames keep running.
class LineReader {
 public:
  /// The next line, if a whole one has come.
  std::optional<std::string> TryRead();

  /// Whether the input has ended and every line has been read.
  bool IsAtEnd() const { return ended_ && buffer_.empty(); }

 private:
  /// Appends what has come to the buffer; false when nothing has.
  bool Fill();

  std::string buffer_;
  bool ended_ = false;
};

}  // namespace tandemere::host
