#pragma once

#include <enet/enet.h>

#include <vector>

#include <unordered_map>

#include "platform/realtime/transport/FramedHost.h"
#include "platform/realtime/transport/Handshake.h"

namespace tandemere::realtime {

/// Whether ENet may be given the datagram that `host` has just read.
///
/// ENet bounds the bytes of a peer's waiting messages, but not what it spends on keeping track of them, so forged
/// datagrams could make it allocate without end. A peer whose datagrams are all refused falls silent and times out.
bool IsSafeToReceive(const ENetHost& host);

/// Whether the datagram that `host` has just read is the service's answer to the connect that `peer` is waiting on.
/// Until then ENet takes anything from the service's address for the new connection, even the farewell of an earlier
/// one that reaches it by the same route, as through a router that gives both the same port.
bool AnswersTheConnect(const ENetHost& host, const ENetPeer& peer);

/// Stands between a service's socket and ENet. It answers knocks without keeping anything, lets a client begin a
/// connection only with a cookie that shows it receives at its address, gives such half-open connections a short life
/// and a share of their own, and hands ENet a later datagram only when it carries the tag of the connection it names.
/// When the half-open share is full, the oldest half-open connection of the address that holds the most makes way.
class DatagramScreen {
 public:
  /// A half-open connection that has not been completed in this time is given up.
  static constexpr Time kHalfOpenLife = std::chrono::seconds(3);

  DatagramScreen(ENetHost& host, const ConnectionLimits& limits, Time now);

  /// For ENet's intercept, with the datagram that the host has just read. True to hand it on to ENet, with the prefix
  /// taken off.
  bool Admit(Time now);
  /// ENet has completed the connection to this peer. From now on what is sent to it carries its tag.
  void Completed(ENetPeer& peer);
  /// For a datagram that ENet is about to send.
  void Frame(ENetBuffer& header);
  /// Ends the half-open connections that have outlived their time.
  void Sweep(Time now);

  size_t HalfOpenCount() const { return half_open_.size(); }

 private:
  struct HalfOpen {
    handshake::Sender From;
    handshake::Tag Connection = 0;
    Time Since{0};
  };

  /// Keeps a half-open connection for a client that has shown its cookie.
  void Begin(const handshake::Sender& sender, handshake::Tag tag, Time now);
  bool ClaimsACompletedId() const;
  /// Resets the half-open connections from this sender.
  void GiveUp(const handshake::Sender& sender);
  bool IsBound(const ENetPeer& peer, const handshake::Sender& sender, handshake::Tag tag);
  void Answer(const handshake::Sender& sender, handshake::Tag tag, Time now);

  ENetHost& host_;
  size_t max_half_open_;
  size_t max_half_open_per_address_;
  handshake::CookieJar cookies_;
  std::vector<HalfOpen> half_open_;
  /// The tag of the connection in each of ENet's peers; 0 while none is bound.
  std::vector<handshake::Tag> tags_;
  /// When each of ENet's peers was first seen half-open.
  std::vector<Time> connecting_since_;
  Time next_sweep_{0};
  /// The completed connections by an id of our own, which ENet puts where `Frame` finds it. It never travels, so no
  /// client can claim another's.
  std::unordered_map<uint32_t, size_t> completed_;
  FramedHeader framed_{};
};

}  // namespace tandemere::realtime
