/*
 * Runs a program with its three standard streams on socket pairs and collects what it writes. The
 * parent keeps one end of each pair: lines go out through the input, while each of the two outputs
 * has a LineStream whose own thread reads it to the end. Callers block on that stream's condition
 * variable until a line comes, the stream ends or a deadline passes. Waiting for the exit means
 * waiting for both streams to end and then reaping the child, which fixes the status once and
 * stops further signals to its id.
 */
#include "tests/harness/ChildProcess.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <system_error>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"

namespace tandemere::testing_support {
namespace {

// The status that shells also use for a command they cannot find.
constexpr int kCannotExecute = 127;
constexpr int kSignalStatusBase = 128;

/// A socket pair rather than a pipe, because writing to a dead child can then fail without raising SIGPIPE.
struct Channel {
  int Ours;
  int Theirs;

  // Close-on-exec keeps these descriptors out of the new program; the copies that dup2 makes do
  // not inherit the flag, so only streams 0 to 2 survive execve.
  Channel() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      throw std::system_error(errno, std::generic_category(), "socketpair");
    }
    Ours = ends[0];
    Theirs = ends[1];
  }
};

// An inherited entry is dropped when its name is overridden: with PATH among the overrides, the
// parent's "PATH=/bin" is skipped, so the child does not see two values.
std::vector<std::string> MergedEnvironment(const Environment& overrides) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : overrides) entries.emplace_back(name).append("=").append(value);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!overrides.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  return entries;
}

// The pointers lead into `texts`, which must stay alive and unchanged until execve has used them.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::chrono::steady_clock::time_point Deadline(double seconds) {
  using Clock = std::chrono::steady_clock;
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The thread starts here and uses the other members at once, so `reader_` has to stay the last one
// declared.
LineStream::LineStream(int descriptor) : reader_([this, descriptor] { Read(descriptor); }) {}

LineStream::~LineStream() { reader_.join(); }

// A line may span reads: "ab" followed by "c\nd" stores "abc" and keeps "d" for the next round. A
// read error ends the loop just as the end of the stream does.
void LineStream::Read(int descriptor) {
  std::string line;
  char buffer[4096];
  for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(descriptor, buffer, sizeof buffer))) > 0;) {
    const std::lock_guard lock(mutex_);
    for (const char c : std::string_view(buffer, count)) {
      if (c == '\n') {
        lines_.push_back(std::exchange(line, {}));
      } else {
        line += c;
      }
    }
    changed_.notify_all();
  }
  close(descriptor);
  const std::lock_guard lock(mutex_);
  // Text after the last newline still counts as a line, so a child's dying words are not lost.
  if (!line.empty()) lines_.push_back(line);
  ended_ = true;
  changed_.notify_all();
}

std::optional<std::string> LineStream::Line(size_t index, std::chrono::steady_clock::time_point deadline) const {
  std::unique_lock lock(mutex_);
  // The condition is tested before the clock, so a line that has already come is returned even
  // when the deadline is past.
  changed_.wait_until(lock, deadline, [&] { return ended_ || index < lines_.size(); });
  if (index >= lines_.size()) return std::nullopt;
  return lines_[index];
}

std::string LineStream::Text() const {
  const std::lock_guard lock(mutex_);
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

bool LineStream::WaitForEnd(std::chrono::steady_clock::time_point deadline) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return ended_; });
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment) {
  std::vector<std::string> words{program.starts_with('/') ? program : core::JoinPath(core::ProgramFolder(), program)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = MergedEnvironment(environment);
  // Everything is allocated before the fork: the child of a threaded process may only make system calls.
  const std::vector<char*> argv = NullTerminated(words);
  const std::vector<char*> envp = NullTerminated(variables);
  const Channel input, output, errors;

  id_ = fork();
  if (id_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (id_ == 0) {
    // The kernel sends this signal when the thread that forked ends, and the setting outlasts
    // execve.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(input.Theirs, STDIN_FILENO);
    dup2(output.Theirs, STDOUT_FILENO);
    dup2(errors.Theirs, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Unlike exit, this runs no exit handlers and flushes no stdio buffers, both of which the fork
    // copied from the parent.
    _exit(kCannotExecute);
  }
  // While the parent held the child's ends, its own readers would never see the end of a stream.
  for (const Channel& channel : {input, output, errors}) close(channel.Theirs);
  input_ = input.Ours;
  output_.emplace(output.Ours);
  errors_.emplace(errors.Ours);
}

// The kill comes before the members are destroyed, because each LineStream then joins a thread
// that reads until its stream ends.
ChildProcess::~ChildProcess() {
  CloseInput();
  Signal(SIGKILL);
  Reap();
}

bool ChildProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  for (std::string_view rest = text; !rest.empty();) {
    // A send may take only part of the text, so the loop goes on with the rest. After CloseInput
    // the descriptor is -1 and the send fails, which gives false.
    const ssize_t count = TEMP_FAILURE_RETRY(send(input_, rest.data(), rest.size(), MSG_NOSIGNAL));
    if (count < 0) return false;
    rest.remove_prefix(count);
  }
  return true;
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) close(std::exchange(input_, -1));
}

void ChildProcess::Signal(int signal) {
  // Once the child is reaped, the system may give its id to another process.
  if (!status_) kill(id_, signal);
}

int ChildProcess::Wait(double seconds) {
  const auto deadline = Deadline(seconds);
  // Both waits share one deadline, and all output has been gathered by the time the status is
  // returned.
  if (!output_->WaitForEnd(deadline) || !errors_->WaitForEnd(deadline)) {
    throw core::TimeoutError("The program did not end. Its log:\n" + errors_->Text());
  }
  Reap();
  return *status_;
}

void ChildProcess::Reap() {
  if (status_) return;
  int status = 0;
  TEMP_FAILURE_RETRY(waitpid(id_, &status, 0));
  // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
}

}  // namespace tandemere::testing_support
