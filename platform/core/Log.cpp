#include "platform/core/Log.h"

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

struct Registration {
  Log::Listener Listener;
  std::optional<std::thread::id> OnlyThread;
  /// Held during each call; recursive so that a listener can unsubscribe itself.
  std::recursive_mutex Calling;
  bool Active = true;
};

struct Registry {
  std::mutex Mutex;
  std::vector<std::shared_ptr<Registration>> Entries;
};

Registry& Listeners() {
  static Registry registry;
  return registry;
}

void Print(const LogLine& line) {
  const std::string text = Format("[{0}] {1}\n{2}", line.Kind, line.Text, line.Trace);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void Publish(const LogLine& line) {
  Print(line);
  thread_local bool notifying = false;
  if (std::exchange(notifying, true)) return;
  std::unique_lock listing(Listeners().Mutex);
  const auto entries = Listeners().Entries;
  listing.unlock();
  for (const auto& entry : entries) {
    if (entry->OnlyThread && entry->OnlyThread != std::this_thread::get_id()) continue;
    const std::lock_guard calling(entry->Calling);
    if (entry->Active) Guarded([&] { entry->Listener(line); });
  }
  notifying = false;
}

Subscription Register(Log::Listener listener, std::optional<std::thread::id> only_thread) {
  const auto entry = std::make_shared<Registration>();
  entry->Listener = std::move(listener);
  entry->OnlyThread = only_thread;
  const std::lock_guard adding(Listeners().Mutex);
  Listeners().Entries.push_back(entry);
  return Subscription([entry] {
    {
      const std::lock_guard calling(entry->Calling);
      entry->Active = false;
    }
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
