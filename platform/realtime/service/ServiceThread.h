#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "platform/realtime/service/ServiceConfig.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {

class RealtimeService;

/// A service over real UDP on a thread of its own, for a program that has other work to do. It runs until destroyed.
class ServiceThread {
 public:
  /// Listens before it returns. Null when the address cannot be bound, as when another service has it.
  static std::unique_ptr<ServiceThread> TryStart(ServiceConfig config);
  ~ServiceThread();

  const Address& ListeningOn() const { return address_; }

 private:
  ServiceThread();

  UdpNetwork network_;
  std::unique_ptr<RealtimeService> service_;
  Address address_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace tandemere::realtime
