#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/protocol/Messages.h"

namespace tandemere::realtime {

/// How the parts of the service reach clients.
class Outbox {
 public:
  struct Dismissal {
    PeerId Peer = 0;
    Goodbye Message;
  };

  explicit Outbox(Transport& transport) : transport_(transport) {}

  void Send(PeerId peer, const ServiceMessage& message, Delivery delivery = Delivery::Reliable) {
    Broadcast({&peer, 1}, message, delivery);
  }

  void Broadcast(std::span<const PeerId> peers, const ServiceMessage& message, Delivery delivery) {
    const Bytes bytes = EncodeServiceMessage(message);
    for (const PeerId peer : peers) transport_.Send(peer, bytes, delivery);
  }

  /// Asks for a connection to be ended once the caller has returned, so that nothing is destroyed under it.
  void Dismiss(PeerId peer, DisconnectCause cause, std::string reason) {
    dismissals_.push_back({peer, {cause, std::move(reason)}});
  }

  std::vector<Dismissal> TakeDismissals() { return std::exchange(dismissals_, {}); }

 private:
  Transport& transport_;
  std::vector<Dismissal> dismissals_;
};

}  // namespace tandemere::realtime
