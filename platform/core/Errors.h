#pragma once

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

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

/// Base of the system's exceptions. Remembers where it was made, for the log.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  const StackTrace& Trace() const { return trace_; }

 private:
  StackTrace trace_;
};

/// A caller passed something that the operation doesn't accept.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

/// An index, key or enum value lies outside what the operation knows.
class OutOfRangeError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

/// The object is in no state to do what was asked, or something it needs is missing.
class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

/// A wait ran out of time.
class TimeoutError : public Error {
 public:
  using Error::Error;
};

/// A file can't be read or written.
class FileError : public Error {
 public:
  using Error::Error;
};

/// Authored content or parsed text is wrong. The message names the file and the field.
class ContentError : public Error {
 public:
  using Error::Error;
};

/// An operation was cancelled. It is not a failure, so it carries no trace and detached tasks don't log it.
class CancelledError : public std::runtime_error {
 public:
  CancelledError() : std::runtime_error("The operation was canceled.") {}
};

/// The type's name as written in the source, without its namespaces.
std::string TypeName(const std::type_info& type);

/// "ArgumentError: its message".
std::string Describe(const std::exception& error);

[[noreturn]] void ThrowMissing(const char* what);

/// Dereferences something that a rule counts on being there; throws InvalidOperationError naming `what` when it isn't.
template <class Nullable>
decltype(auto) Require(Nullable&& value, const char* what = "value") {
  if (!value) ThrowMissing(what);
  return *value;
}

/// Runs an action on every way out of a scope. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};

}  // namespace tandemere::core
