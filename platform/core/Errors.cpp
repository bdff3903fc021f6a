#include "platform/core/Errors.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fmt/core.h>
#include <backward.hpp>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/core/Text.h"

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

Error::Error(const std::string& message) : std::runtime_error(message), trace_(StackTrace::Capture(1)) {}

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  const std::string full = Replace(readable ? readable.get() : type.name(), "(anonymous namespace)::", "");
  std::string name;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full.compare(i, 2, "::") != 0) {
      name += full[i];
      continue;
    }
    while (!name.empty() && (std::isalnum(static_cast<unsigned char>(name.back())) || name.back() == '_')) {
      name.pop_back();
    }
    ++i;
  }
  return name;
}

std::string Describe(const std::exception& error) { return TypeName(typeid(error)) + ": " + error.what(); }

void ThrowMissing(const char* what) { throw InvalidOperationError(std::string("A required ") + what + " is missing."); }

}  // namespace tandemere::core
