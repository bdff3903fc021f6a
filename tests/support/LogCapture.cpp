/*
 * Collects log lines from whatever thread writes them, under mutex_, which the readers take as
 * well. The lambda uses mutex_ and lines_, so subscription_ must stay the last member: it is then
 * set up after them and destroyed before them.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace tandemere::testing_support {

LogCapture::LogCapture()
    : subscription_(core::Log::SubscribeAnyThread([this](const core::LogLine& line) {
        const std::lock_guard lock(mutex_);
        lines_.push_back(line);
      })) {}

std::vector<std::string> LogCapture::Lines(core::LogKind kind) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const core::LogLine& line : lines_) {
    if (line.Kind == kind) texts.push_back(line.Text);
  }
  return texts;
}

std::vector<std::string> LogCapture::Failures() const {
  std::vector<std::string> texts = Lines(core::LogKind::Error);
  // Errors come before exceptions here, whatever their order in the log.
  std::ranges::move(Lines(core::LogKind::Exception), std::back_inserter(texts));
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(lines_, [&](const auto& line) { return line.Text.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace tandemere::testing_support
