/*
 * Splits standard input into lines for a frame loop: TryRead calls Fill until the buffer holds a
 * line break, then cuts that line off and keeps the rest for later calls.
 */
#include "apps/host/LineReader.h"

#include <poll.h>
#include <unistd.h>

namespace tandemere::host {

std::optional<std::string> LineReader::TryRead() {
  while (buffer_.find('\n') == std::string::npos) {
    if (!Fill()) return std::nullopt;
  }
  const size_t end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return line;
}

bool LineReader::Fill() {
  // A timeout of 0 makes poll ask without waiting.
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
  if (ended_ || poll(&input, 1, 0) <= 0) return false;
  char chunk[65536];
  const ssize_t count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, chunk, sizeof chunk));
  ended_ = count <= 0;
  if (!ended_) {
    buffer_.append(chunk, count);
  } else if (!buffer_.empty()) {
    buffer_ += '\n';  // The last line needn't end with a line break.
  }
  return true;
}

}  // namespace tandemere::host
