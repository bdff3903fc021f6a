#include "apps/service/Tests/LossyRelay.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tandemere::realtime {
namespace {

constexpr size_t kIpAndUdpHeaderBytes = 28;

sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }

}  // namespace

LossyRelay::LossyRelay(uint16_t service_port, LinkConditions conditions, uint32_t seed)
    : socket_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)),
      service_(Loopback(service_port)),
      conditions_(conditions),
      random_(seed) {
  const sockaddr_in any_port = Loopback(0);
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&any_port), sizeof any_port) != 0) {
    throw std::runtime_error("Cannot bind the relay");
  }
}

LossyRelay::~LossyRelay() { close(socket_); }

void LossyRelay::Update() {
  const Time now = clock_.Now();
  uint8_t buffer[2048];
  sockaddr_in from{};
  socklen_t from_size = sizeof from;
  for (ssize_t size;
       (size = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size)) >= 0;) {
    const bool to_client = from.sin_port == service_.sin_port;
    if (to_client) {
      BytesToClient += kIpAndUdpHeaderBytes + size;
    } else {
      client_ = from;
    }
    Traffic.append(buffer, buffer + size);
    if (static_cast<int>(random_() % 100) < conditions_.LossPercent) continue;
    const Time jitter = Time(random_() % (2 * conditions_.Jitter.count() + 1)) - conditions_.Jitter;
    delayed_.emplace(now + conditions_.RoundTrip / 2 + jitter,
                     Delayed{to_client ? client_ : service_, {buffer, buffer + size}});
  }
  for (; !delayed_.empty() && delayed_.begin()->first <= now; delayed_.erase(delayed_.begin())) {
    Forward(delayed_.begin()->second.Datagram, delayed_.begin()->second.To);
  }
}

Address LossyRelay::Entrance() const {
  sockaddr_in own{};
  socklen_t size = sizeof own;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &size);
  return {.Port = ntohs(own.sin_port)};
}

void LossyRelay::Forward(ByteView datagram, const sockaddr_in& to) const {
  sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

}  // namespace tandemere::realtime
