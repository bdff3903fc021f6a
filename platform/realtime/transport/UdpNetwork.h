#pragma once

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// The real network: ENet over UDP, on the system's steady clock. It has no state, so threads may share one.
class UdpNetwork final : public Network {
 public:
  std::unique_ptr<Transport> Listen(const Address& address, ConnectionLimits limits) override;
  std::unique_ptr<Transport> Open() override;
  Time Now() const override;
};

}  // namespace tandemere::realtime
