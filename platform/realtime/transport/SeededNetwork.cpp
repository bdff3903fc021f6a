/*
 * Simulates connections between end points in one process, with delay, jitter and loss drawn from
 * one seeded engine. An end point posts an event to `Depart`, which draws its fate and puts an
 * arrival, a resend or both in `schedule_`. `Advance` takes these out in order of time, and
 * `Arrive` restores the order of reliable events before it queues them for the receiver's `Poll`.
 * End points enter themselves in `end_points_` by port and hold a reference to the network, which
 * must outlive them. An extra random draw anywhere changes the history that follows.
 */
#include "platform/realtime/transport/SeededNetwork.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "platform/realtime/transport/Handshake.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;

/// IPv4, UDP and ENet headers, with the four bytes that the framing adds to every datagram, and the prefix that it puts
/// in front of a client's. Every message is charged as a datagram of its own, which errs on the high side.
constexpr size_t kHeaderBytes = 20 + 8 + 4 + 4 + handshake::kBoundPrefixBytes + 8;
/// An acknowledgement, which rides in a datagram that goes that way anyway.
constexpr size_t kAcknowledgementBytes = 8;
constexpr Time kResendMargin = 20ms;

}  // namespace

/// One direction of a connection.
struct SeededNetwork::Pipe {
  uint16_t From = 0;
  uint16_t To = 0;
  uint64_t NextToSend = 0;
  uint64_t NextToDeliver = 0;
  /// Reliable events that wait for an earlier one.
  std::map<uint64_t, TransportEvent> Early = {};
  // Message bytes of reliable events posted but not yet delivered in order; a resend does not add
  // to it again.
  size_t Backlog = 0;
  bool IsClosed = false;
};

// Holds only its own outgoing pipe for each connection, and the other end holds another under the
// same id. An id missing from `pipes_` is closed or was never accepted here, and `Poll` drops its
// events.
class SeededNetwork::EndPoint final : public Transport {
 public:
  EndPoint(SeededNetwork& network, uint16_t port, size_t max_peers)
      : network_(network), port_(port), max_peers_(max_peers) {
    network_.end_points_[port_] = this;
  }
  ~EndPoint() override { network_.end_points_.erase(port_); }

  PeerId Connect(const Address& address) override {
    const PeerId id = ++network_.last_connection_;
    Dial(id, address.Port);
    return id;
  }

  void Send(PeerId id, ByteView message, Delivery delivery) override {
    if (message.size() > kMaxMessageBytes) return;
    Post({TransportEvent::Kind::Received, id, Bytes(message.begin(), message.end())}, delivery);
  }

  void Close(PeerId id) override {
    // Posted before the pipe is taken out, as `Post` looks it up there. Trips share ownership of
    // the pipe, so this event can still be resent afterwards.
    Post({TransportEvent::Kind::Closed, id, {}}, Delivery::Reliable);
    if (const auto closed = pipes_.extract(id)) closed.mapped()->IsClosed = true;
  }

  size_t Backlog(PeerId id) const override {
    const auto found = pipes_.find(id);
    return found == pipes_.end() ? 0 : found->second->Backlog;
  }

  std::optional<TransportEvent> Poll() override {
    while (!inbox_.empty()) {
      TransportEvent event = std::move(inbox_.front());
      inbox_.pop_front();
      if (!pipes_.contains(event.Peer)) continue;
      if (event.Type == TransportEvent::Kind::Closed) pipes_.erase(event.Peer);
      return event;
    }
    return std::nullopt;
  }

  void Flush() override {}
  void Wait(Time) override {}
  void SetCut(bool cut) override { cut_ = cut; }
  uint16_t Port() const override { return port_; }

  bool IsReachable() const { return !cut_ && !Partitioned; }

  void Receive(uint16_t from, TransportEvent event) {
    // An unknown id is an incoming call, answered by dialling back under that id; the caller
    // already has the id, so the exchange ends there. When full, as `Open` end points with a limit
    // of 0 are from the start, no pipe is made and `Poll` drops the event.
    const bool is_call = event.Type == TransportEvent::Kind::Connected && !pipes_.contains(event.Peer);
    if (is_call && pipes_.size() < max_peers_) Dial(event.Peer, from);
    inbox_.push_back(std::move(event));
  }

  bool Partitioned = false;
  uint64_t BytesAddressed = 0;

 private:
  /// Both ends open their direction with a `Connected` event, and call the connection by the same id.
  void Dial(PeerId id, uint16_t port) {
    // A new pipe counts from 0, so `Connected` takes sequence 0 and is delivered before anything
    // else on it.
    pipes_[id] = std::make_shared<Pipe>(Pipe{.From = port_, .To = port});
    Post({TransportEvent::Kind::Connected, id, {}}, Delivery::Reliable);
  }

  void Post(TransportEvent event, Delivery delivery) {
    const auto found = pipes_.find(event.Peer);
    if (found == pipes_.end()) return;
    Trip trip{found->second, std::move(event), std::nullopt};
    if (delivery == Delivery::Reliable) {
      trip.Sequence = trip.Route->NextToSend++;
      trip.Route->Backlog += trip.Event.Message.size();
    }
    network_.Depart(std::move(trip));
  }

  SeededNetwork& network_;
  uint16_t port_;
  size_t max_peers_;
  bool cut_ = false;
  std::map<PeerId, std::shared_ptr<Pipe>> pipes_;
  std::deque<TransportEvent> inbox_;
};

SeededNetwork::SeededNetwork(uint64_t seed, LinkConditions conditions) : random_(seed), conditions_(conditions) {}

std::unique_ptr<Transport> SeededNetwork::Listen(const Address& address, ConnectionLimits limits) {
  if (Find(address.Port)) return nullptr;
  return MakeEndPoint(address.Port == 0 ? FreePort() : address.Port, limits.Total);
}

std::unique_ptr<Transport> SeededNetwork::Open() { return MakeEndPoint(FreePort(), 0); }

void SeededNetwork::Advance(Time elapsed) {
  const Time end = now_ + elapsed;
  while (!schedule_.empty() && schedule_.begin()->first <= end) {
    // Taken out first, as handling a trip may schedule others. Those due by `end` run in this same
    // call, timed from this trip's moment rather than from `end`.
    auto next = schedule_.extract(schedule_.begin());
    now_ = next.key();
    if (next.mapped().IsArrival) {
      Arrive(std::move(next.mapped()));
    } else {
      Depart(std::move(next.mapped()));
    }
  }
  now_ = end;
}

void SeededNetwork::SetPartitioned(uint16_t port, bool partitioned) { end_points_.at(port)->Partitioned = partitioned; }

uint64_t SeededNetwork::BytesSentTo(uint16_t port) const { return end_points_.at(port)->BytesAddressed; }

std::unique_ptr<Transport> SeededNetwork::MakeEndPoint(uint16_t port, size_t max_peers) {
  last_port_ = port;
  return std::make_unique<EndPoint>(*this, port, max_peers);
}

uint16_t SeededNetwork::FreePort() const {
  uint16_t port = last_port_;
  do {
    // Wraps from 65535 to 1, since 0 asks `Listen` to choose a port.
    port = port == std::numeric_limits<uint16_t>::max() ? 1 : static_cast<uint16_t>(port + 1);
  } while (port == Address::kDefaultPort || Find(port));
  return port;
}

SeededNetwork::EndPoint* SeededNetwork::Find(uint16_t port) const {
  const auto found = end_points_.find(port);
  return found == end_points_.end() ? nullptr : found->second;
}

bool SeededNetwork::Survives(const Pipe& pipe) {
  const EndPoint* from = Find(pipe.From);
  const EndPoint* to = Find(pipe.To);
  const bool connected = from && from->IsReachable() && to && to->IsReachable();
  // With a loss of 30, remainders 0 to 29 are lost and 30 to 99 survive. Nothing is drawn when
  // either end is missing or cut off.
  return connected && static_cast<int>(random_() % 100) >= conditions_.LossPercent;
}

Time SeededNetwork::OneWayDelay() {
  // The standard distributions differ between libraries; the engine itself does not.
  const auto spread = static_cast<uint64_t>(2 * conditions_.Jitter.count() + 1);
  const Time jitter = Time(random_() % spread) - conditions_.Jitter;
  // Jitter above half the round trip could otherwise put an arrival before its departure.
  return std::max(Time(0), conditions_.RoundTrip / 2 + jitter);
}

void SeededNetwork::Depart(Trip trip) {
  const Pipe& pipe = *trip.Route;
  if (!Find(pipe.From)) return;
  if (EndPoint* to = Find(pipe.To)) to->BytesAddressed += kHeaderBytes + trip.Event.Message.size();

  const bool arrives = Survives(pipe);
  // Without this, a reliable event to a transport that no longer exists would be resent for as
  // long as the sender lives.
  const bool sender_gave_up = pipe.IsClosed && !Find(pipe.To);
  // The second draw stands for the acknowledgement. If only that is lost, the event both arrives
  // and goes out again, and `Arrive` discards the repeat.
  if (trip.Sequence && !sender_gave_up && !(arrives && Survives(pipe))) {
    // Stores a copy, with `IsArrival` still false so that `Advance` departs it again. A round trip
    // of 100 ms with 10 ms of jitter resends after 100 + 20 + 20 = 140 ms.
    schedule_.emplace(now_ + conditions_.RoundTrip + 2 * conditions_.Jitter + kResendMargin, trip);
  }
  if (arrives) {
    trip.IsArrival = true;
    schedule_.emplace(now_ + OneWayDelay(), std::move(trip));
  }
}

void SeededNetwork::Arrive(Trip trip) {
  Pipe& pipe = *trip.Route;
  EndPoint* to = Find(pipe.To);
  if (!to) return;
  if (!trip.Sequence) {
    // Until `Connected` has been delivered, the receiver has no such connection, so an unreliable
    // event that overtakes it is dropped.
    if (pipe.NextToDeliver > 0) to->Receive(pipe.From, std::move(trip.Event));
    return;
  }

  if (EndPoint* from = Find(pipe.From)) from->BytesAddressed += kAcknowledgementBytes;
  // A lower sequence has been delivered already, and `try_emplace` ignores a repeat of one still
  // waiting.
  if (*trip.Sequence >= pipe.NextToDeliver) pipe.Early.try_emplace(*trip.Sequence, std::move(trip.Event));
  // If 3 arrives while 2 is due, it waits in `Early`; the arrival of 2 then delivers both and
  // leaves 4 due.
  while (auto next = pipe.Early.extract(pipe.NextToDeliver)) {
    ++pipe.NextToDeliver;
    pipe.Backlog -= next.mapped().Message.size();
    to->Receive(pipe.From, std::move(next.mapped()));
  }
}

}  // namespace tandemere::realtime
