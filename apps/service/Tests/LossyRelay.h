#pragma once

#include <netinet/in.h>

#include <map>
#include <random>

#include "platform/realtime/transport/SeededNetwork.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {

/// Stands between one client and the service on loopback, and makes real UDP as bad as it is told to.
class LossyRelay {
 public:
  LossyRelay(uint16_t service_port, LinkConditions conditions, uint32_t seed);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  /// Takes in what has arrived and passes on what is due.
  void Update();
  /// What the client connects to.
  Address Entrance() const;
  /// Sends a datagram to the service as if it came from the client.
  void Inject(ByteView datagram) const { Forward(datagram, service_); }

  /// All that was seen in either direction.
  std::string Traffic;
  /// With IP and UDP headers, and including what was then lost.
  size_t BytesToClient = 0;

 private:
  struct Delayed {
    sockaddr_in To;
    Bytes Datagram;
  };

  void Forward(ByteView datagram, const sockaddr_in& to) const;

  int socket_;
  sockaddr_in service_;
  sockaddr_in client_{};
  LinkConditions conditions_;
  std::mt19937 random_;
  UdpNetwork clock_;
  std::multimap<Time, Delayed> delayed_;
};

}  // namespace tandemere::realtime
