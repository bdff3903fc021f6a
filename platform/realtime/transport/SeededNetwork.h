#pragma once

#include <map>
#include <random>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// How a seeded network treats every datagram.
struct LinkConditions {
  Time RoundTrip{0};
  /// Each one-way trip takes up to this much longer or shorter than half the round trip.
  Time Jitter{0};
  int LossPercent = 0;
};

/// A network inside one process, for tests. Time passes only in `Advance`, and one seed always gives one history.
/// A reliable message that is lost, or whose acknowledgement is, goes out again a little over a round trip later and
/// holds up those behind it. Transports are told apart by port alone, and each counts as a machine of its own.
/// Single-threaded.
class SeededNetwork final : public Network {
 public:
  explicit SeededNetwork(uint64_t seed, LinkConditions conditions = {});

  std::unique_ptr<Transport> Listen(const Address& address, ConnectionLimits limits) override;
  std::unique_ptr<Transport> Open() override;
  Time Now() const override { return now_; }

  void Advance(Time elapsed);
  void SetConditions(LinkConditions conditions) { conditions_ = conditions; }

  /// Partitions the transport with this port from all others, or joins it to them again.
  void SetPartitioned(uint16_t port, bool partitioned);
  /// The port of the transport that was made last: how a test finds the one inside a client it has just made.
  uint16_t LastPort() const { return last_port_; }
  /// All that has been addressed to a port, with repeats, acknowledgements and the headers that real UDP would add.
  uint64_t BytesSentTo(uint16_t port) const;

 private:
  class EndPoint;
  struct Pipe;

  /// One attempt to carry a datagram over a pipe.
  struct Trip {
    std::shared_ptr<Pipe> Route;
    TransportEvent Event;
    /// The place in the pipe's reliable order; none for an unreliable datagram.
    std::optional<uint64_t> Sequence;
    bool IsArrival = false;
  };

  std::unique_ptr<Transport> MakeEndPoint(uint16_t port, size_t max_peers);
  uint16_t FreePort() const;
  EndPoint* Find(uint16_t port) const;
  bool Survives(const Pipe& pipe);
  Time OneWayDelay();
  void Depart(Trip trip);
  void Arrive(Trip trip);

  std::mt19937_64 random_;
  LinkConditions conditions_;
  Time now_{0};
  std::map<uint16_t, EndPoint*> end_points_;
  std::multimap<Time, Trip> schedule_;
  uint16_t last_port_ = 0;
  PeerId last_connection_ = 0;
};

}  // namespace tandemere::realtime
