#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/tasks/Task.h"

namespace tandemere::tasks {

class Wait;

/// The points of a frame at which waits resume, in order.
enum class Phase : uint8_t { Update, PreLate, Late, PostLate };

/// Resumes the main thread's waits. The engine owns one and runs its phases; a thread has at most one at a time.
class Scheduler {
 public:
  explicit Scheduler(const core::Clocks& clocks);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Throws when the thread has none.
  static Scheduler& Current();

  /// Tests the phase's waits in the order they began. One that begins during the run waits for the next run.
  void Run(Phase phase);
  /// Ends the detached tasks where they wait.
  void StopDetached() { detached_.StopAll(); }
  const core::Clocks& Time() const { return clocks_; }

 private:
  friend class Wait;
  friend void Detach(TaskBase&& task);

  const core::Clocks& clocks_;
  /// A wait that ends leaves a null behind until its phase next runs.
  std::array<std::vector<Wait*>, 4> waits_;
  TaskScope detached_;
};

/// Lets a task run until it ends or the scheduler goes, logging what it throws. It has no owner to stop it, so it must
/// not touch an object that can be destroyed first: prefer a TaskScope or a component's Start.
void Detach(TaskBase&& task);

}  // namespace tandemere::tasks
