#pragma once

#include <netinet/in.h>

#include <map>
#include <random>

#include "platform/realtime/transport/SeededNetwork.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {

/// Stands between one client and the service on loopback, and makes real UDP as bad as it is told to. Like a home
/// router, it gives each of the client's sockets a port of its own towards the service, and takes what comes back on
/// that port to that socket.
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
  /// Sends a datagram to the service as if it came from the client's latest socket.
  void Inject(ByteView datagram) const;

  /// All that was seen in either direction.
  std::string Traffic;
  /// With IP and UDP headers, and including what was then lost.
  size_t BytesToClient = 0;

 private:
  struct Delayed {
    int From;
    sockaddr_in To;
    Bytes Datagram;
  };

  struct Route {
    sockaddr_in Client;
    /// Towards the service.
    int Socket;
  };

  /// Takes in what has arrived on `socket` from `route`'s client, or from the service when the route is given.
  void Receive(int socket, const Route* route, Time now);
  static void Forward(int socket, ByteView datagram, const sockaddr_in& to);

  int socket_;
  sockaddr_in service_;
  /// By the client's port.
  std::map<uint16_t, Route> routes_;
  const Route* latest_ = nullptr;
  LinkConditions conditions_;
  std::mt19937 random_;
  UdpNetwork clock_;
  std::multimap<Time, Delayed> delayed_;
};

}  // namespace tandemere::realtime
