/*
 * Passes UDP datagrams between a client and the service, losing and delaying some on the way.
 * Update drains the sockets into delayed_, which is ordered by due time, and then sends what is
 * due, so nothing moves between calls. A client's datagrams leave through the socket of their
 * route, and the answers that reach that socket return through socket_.
 */
#include "apps/service/Tests/LossyRelay.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tandemere::realtime {
namespace {

constexpr size_t kIpAndUdpHeaderBytes = 28;

sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }

// Non-blocking, because Receive reads until recvfrom fails, which it does as soon as nothing is
// waiting.
int BoundSocket() {
  const int bound = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  const sockaddr_in any_port = Loopback(0);
  if (bound < 0 || bind(bound, reinterpret_cast<const sockaddr*>(&any_port), sizeof any_port) != 0) {
    throw std::runtime_error("Cannot bind the relay");
  }
  return bound;
}

}  // namespace

LossyRelay::LossyRelay(uint16_t service_port, LinkConditions conditions, uint32_t seed)
    : socket_(BoundSocket()), service_(Loopback(service_port)), conditions_(conditions), random_(seed) {}

LossyRelay::~LossyRelay() {
  for (const auto& [port, route] : routes_) close(route.Socket);
  close(socket_);
}

void LossyRelay::Update() {
  const Time now = clock_.Now();
  Receive(socket_, nullptr, now);
  for (const auto& [port, route] : routes_) Receive(route.Socket, &route, now);
  for (; !delayed_.empty() && delayed_.begin()->first <= now; delayed_.erase(delayed_.begin())) {
    const Delayed& due = delayed_.begin()->second;
    Forward(due.From, due.Datagram, due.To);
  }
}

void LossyRelay::Receive(int socket, const Route* route, Time now) {
  uint8_t buffer[2048];
  sockaddr_in from{};
  socklen_t from_size = sizeof from;
  for (ssize_t size;
       (size = recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size)) >= 0;) {
    const bool to_client = route != nullptr;
    if (to_client) {
      if (from.sin_port != service_.sin_port) continue;
      BytesToClient += kIpAndUdpHeaderBytes + size;
    } else {
      // The service's answers to what was injected before any client came have nowhere to go.
      if (from.sin_port == service_.sin_port) continue;
      auto found = routes_.find(from.sin_port);
      if (found == routes_.end()) found = routes_.emplace(from.sin_port, Route{from, BoundSocket()}).first;
      // Map nodes stay put and routes are never erased, so the pointer holds while routes_ grows.
      latest_ = &found->second;
    }
    Traffic.append(buffer, buffer + size);
    // Loss comes after the counting above. At 5 percent, remainders 0 to 4 are dropped and 5 to 99
    // pass.
    if (static_cast<int>(random_() % 100) < conditions_.LossPercent) continue;
    // Lies between -Jitter and +Jitter. With a round trip of 150 ms and a jitter of 30 ms, a
    // datagram takes 45 to 105 ms one way, so a later one can overtake an earlier one.
    const Time jitter = Time(random_() % (2 * conditions_.Jitter.count() + 1)) - conditions_.Jitter;
    delayed_.emplace(now + conditions_.RoundTrip / 2 + jitter,
                     to_client ? Delayed{socket_, route->Client, {buffer, buffer + size}}
                               : Delayed{latest_->Socket, service_, {buffer, buffer + size}});
  }
}

Address LossyRelay::Entrance() const {
  sockaddr_in own{};
  socklen_t size = sizeof own;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &size);
  return {.Port = ntohs(own.sin_port)};
}

// Goes out at once, with neither loss nor delay. Before any client has come, it leaves from the
// entrance itself.
void LossyRelay::Inject(ByteView datagram) const { Forward(latest_ ? latest_->Socket : socket_, datagram, service_); }

void LossyRelay::Forward(int socket, ByteView datagram, const sockaddr_in& to) {
  sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

}  // namespace tandemere::realtime
