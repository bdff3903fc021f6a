#include "platform/core/StackTrace.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <mutex>
#include <unordered_map>

#include <backward.hpp>

namespace tandemere::core {
namespace {

/// Looks up return addresses, each only once: a fault that repeats every frame must not cost a lookup every frame.
class FrameNames {
 public:
  std::string Of(void* address) {
    const std::lock_guard lock(mutex_);
    const auto [entry, added] = names_.try_emplace(address);
    if (added) entry->second = Resolve(address);
    return entry->second;
  }

 private:
  std::string Resolve(void* address) {
    // A return address points past its call, possibly into the next line or function.
    void* const call = static_cast<char*>(address) - 1;
    // Without libdw the resolver knows only the addresses that it was given beforehand.
    resolver_.load_addresses(&call, 1);
    const backward::ResolvedTrace frame = resolver_.resolve(backward::ResolvedTrace(backward::Trace(call, 0)));
    if (frame.object_function.empty()) return fmt::format("{} in {}", address, frame.object_filename);
    if (frame.source.filename.empty()) return frame.object_function;
    return fmt::format("{} (at {}:{})", frame.object_function, frame.source.filename, frame.source.line);
  }

  std::mutex mutex_;
  backward::TraceResolver resolver_;
  std::unordered_map<void*, std::string> names_;
};

}  // namespace

StackTrace StackTrace::Capture(int skip) {
  StackTrace trace;
  trace.count_ = backtrace(trace.frames_.data(), static_cast<int>(trace.frames_.size()));
  trace.first_ = skip + 1;
  return trace;
}

std::string StackTrace::ToString() const {
  // Never destroyed: what fails while the process exits is still logged with its trace.
  static FrameNames& names = *new FrameNames;
  std::string text;
  for (int i = first_; i < count_; ++i) text += names.Of(frames_[i]) + '\n';
  return text.empty() ? "(no frames)\n" : text;
}

}  // namespace tandemere::core
