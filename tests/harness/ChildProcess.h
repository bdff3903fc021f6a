#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tandemere::testing_support {

/// Variables that a child gets on top of this process's own.
using Environment = std::map<std::string, std::string>;

/// The lines that a child writes to one of its streams, gathered on a thread of their own so that it never blocks.
class LineStream {
 public:
  /// Takes over the descriptor.
  explicit LineStream(int descriptor);
  /// Waits for the stream to end.
  ~LineStream();

  /// Line number `index`, or nothing when the stream ends or `deadline` passes first.
  std::optional<std::string> Line(size_t index, std::chrono::steady_clock::time_point deadline) const;
  /// Everything so far.
  std::string Text() const;
  /// Whether the stream ended before the deadline.
  bool WaitForEnd(std::chrono::steady_clock::time_point deadline) const;

 private:
  void Read(int descriptor);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool ended_ = false;
  std::thread reader_;
};

/// The moment that many seconds from now.
std::chrono::steady_clock::time_point Deadline(double seconds);

/// A running program. It is killed when this object goes, or when the test itself dies.
class ChildProcess {
 public:
  /// `program` is an absolute path, or the name of a program that lies beside the test's own.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Returns false when the child no longer reads.
  bool WriteLine(const std::string& line);
  void CloseInput();
  void Signal(int signal);
  /// The exit status, or 128 plus the signal that ended it. Throws when it still runs after that long.
  int Wait(double seconds);

  const LineStream& Output() const { return *output_; }
  const LineStream& Errors() const { return *errors_; }

 private:
  void Reap();

  pid_t id_ = 0;
  int input_ = -1;
  std::optional<int> status_;
  std::optional<LineStream> output_;
  std::optional<LineStream> errors_;
};

}  // namespace tandemere::testing_support
