/*
 * Prints a log line to standard error, then hands it to the registered listeners on the thread
 * that wrote it. Write and Exception build the line and pass it to Publish, which copies the
 * registry's list under its mutex and calls the entries with that mutex free. Register returns a
 * token whose release first shuts the entry, waiting for calls on other threads, and then takes it
 * out of the registry.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

namespace tandemere::core {
namespace {

/// One listener. No lock is held while it runs: it may wait for another thread, which must stay free to log.
class Registration {
 public:
  Registration(Log::Listener listener, std::optional<std::thread::id> only_thread)
      : listener_(std::move(listener)), only_thread_(only_thread) {}

  void Tell(const LogLine& line) {
    const std::thread::id thread = std::this_thread::get_id();
    if (only_thread_ && only_thread_ != thread) return;
    std::unique_lock lock(mutex_);
    // The flag is read and the caller recorded under one lock, so Deactivate either stops this
    // call or finds it in callers_ and waits for it.
    if (!active_) return;
    callers_.push_back(thread);
    lock.unlock();
    Guarded([&] { listener_(line); });
    lock.lock();
    std::erase(callers_, thread);
    call_ended_.notify_all();
  }

  /// Returns once no other thread is in the listener or can enter it. The listener itself may call this.
  void Deactivate() {
    const auto is_this_thread = [](std::thread::id caller) { return caller == std::this_thread::get_id(); };
    std::unique_lock lock(mutex_);
    active_ = false;
    // The calling thread's own entry doesn't count, or a listener that unsubscribes itself would
    // wait for its own call to end.
    call_ended_.wait(lock, [&] { return std::ranges::all_of(callers_, is_this_thread); });
  }

 private:
  const Log::Listener listener_;
  const std::optional<std::thread::id> only_thread_;
  std::mutex mutex_;
  std::condition_variable call_ended_;
  std::vector<std::thread::id> callers_;
  bool active_ = true;
};

struct Registry {
  std::mutex Mutex;
  std::vector<std::shared_ptr<Registration>> Entries;
};

/// Never destroyed: a listener may unsubscribe while the process exits, after the statics made later than it are gone.
Registry& Listeners() {
  static Registry& registry = *new Registry;
  return registry;
}

void Print(const LogLine& line) {
  const std::string text = Format("[{0}] {1}\n{2}", line.Kind, line.Text, line.Trace);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void Publish(const LogLine& line) {
  Print(line);
  // Kept per thread, so a line from inside a listener stops here after printing, while other
  // threads still reach the listeners.
  thread_local bool notifying = false;
  if (std::exchange(notifying, true)) return;
  std::unique_lock listing(Listeners().Mutex);
  // The copied pointers keep an entry alive for this round even if its listener unsubscribes
  // itself.
  const auto entries = Listeners().Entries;
  listing.unlock();
  for (const auto& entry : entries) entry->Tell(line);
  notifying = false;
}

Subscription Register(Log::Listener listener, std::optional<std::thread::id> only_thread) {
  const auto entry = std::make_shared<Registration>(std::move(listener), only_thread);
  const std::lock_guard adding(Listeners().Mutex);
  Listeners().Entries.push_back(entry);
  return Subscription([entry] {
    // Waits before taking the registry's mutex: a running listener may depend on a thread that is
    // in Publish and needs that mutex.
    entry->Deactivate();
    const std::lock_guard removing(Listeners().Mutex);
    std::erase(Listeners().Entries, entry);
  });
}

}  // namespace

void Log::Write(LogKind kind, std::string text) {
  const bool traced = kind != LogKind::Log && kind != LogKind::Warning;
  Publish({kind, std::move(text), traced ? StackTrace::Capture(1).ToString() : std::string()});
}

void Log::Exception(const std::exception& error) {
  const auto* ours = dynamic_cast<const core::Error*>(&error);
  // An error of our own brings its trace along; others get the stack of this call, without this
  // function's frame.
  Publish({LogKind::Exception, Describe(error), (ours ? ours->Trace() : StackTrace::Capture(1)).ToString()});
}

void Log::Exception(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    Exception(known);
  } catch (...) {
    Write(LogKind::Exception, "Unknown exception");
  }
}

Subscription Log::SubscribeMainThread(Listener listener) {
  return Register(std::move(listener), std::this_thread::get_id());
}

Subscription Log::SubscribeAnyThread(Listener listener) { return Register(std::move(listener), std::nullopt); }

}  // namespace tandemere::core
