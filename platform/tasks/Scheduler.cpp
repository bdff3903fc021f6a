/*
 * Keeps the thread's one scheduler and polls the waits of a frame phase when told to.
 */
#include "platform/tasks/Scheduler.h"

#include "platform/core/Errors.h"
#include "platform/tasks/Waits.h"

namespace tandemere::tasks {
namespace {

thread_local Scheduler* current = nullptr;

}  // namespace

Scheduler::Scheduler(const core::Clocks& clocks) : clocks_(clocks) {
  if (current) throw core::InvalidOperationError("This thread already has a scheduler.");
  current = this;
}

Scheduler::~Scheduler() {
  StopDetached();
  for (const auto& phase : waits_) {
    for (Wait* wait : phase) {
      // A wait whose task is owned elsewhere can outlive the scheduler, so its way back is cut.
      if (wait) wait->list_ = nullptr;
    }
  }
  current = nullptr;
}

Scheduler& Scheduler::Current() { return core::Require(current, "task scheduler"); }

void Scheduler::Run(Phase phase) {
  std::vector<Wait*>& waits = waits_[static_cast<size_t>(phase)];
  // The count is fixed first, so waits added by Poll are left for the next run.
  for (size_t i = 0, count = waits.size(); i < count; ++i) {
    if (waits[i]) waits[i]->Poll(clocks_);
  }
  std::erase(waits, nullptr);
  // Removing nulls moved the others up, so each index_ must match its new slot.
  for (size_t i = 0; i < waits.size(); ++i) waits[i]->index_ = i;
}

void Detach(TaskBase&& task) { Scheduler::Current().detached_.Start(std::move(task)); }

}  // namespace tandemere::tasks
