/*
 * Binds a RealtimeService on the caller's thread, then runs it on a thread of its own until
 * destruction.
 */
#include "platform/realtime/service/ServiceThread.h"

#include "platform/core/Log.h"
#include "platform/realtime/service/RealtimeService.h"

namespace tandemere::realtime {

std::unique_ptr<ServiceThread> ServiceThread::TryStart(ServiceConfig config) {
  std::unique_ptr<ServiceThread> runner(new ServiceThread());
  runner->service_ = RealtimeService::TryListen(runner->network_, std::move(config));
  if (!runner->service_) return nullptr;
  runner->address_ = runner->service_->ListeningOn();
  runner->thread_ = std::thread([self = runner.get()] { core::Guarded([self] { self->service_->Run(self->stop_); }); });
  return runner;
}

ServiceThread::ServiceThread() = default;

// Run returns only once the flag is set, so that comes before the join. No thread exists when
// listening failed.
ServiceThread::~ServiceThread() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace tandemere::realtime
