/*
 * Decides which received datagrams ENet gets to process, and puts each connection's tag in front
 * of what goes out. Admit answers knocks itself, strips the prefix from other datagrams, and
 * passes on those that begin a connection with a cookie or match the address and tag of an
 * existing peer. Begin notes a connection in half_open_, IsBound ties its peer slot to the tag,
 * and Completed moves it to completed_, where Frame looks it up. Sweep clears what has timed out
 * or ended. The vectors tags_ and connecting_since_ are indexed by ENet's peer slot, so resetting
 * a peer here means clearing both entries.
 */
#include "platform/realtime/transport/DatagramScreen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <ranges>
#include <span>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {
namespace {

/// Messages that wait for an earlier one. An honest peer would have to lose that one for many seconds on end.
constexpr size_t kMaxWaitingMessages = 1024;

// Sums over all channels, as the limit holds for the whole peer. ENet counts a list by walking it,
// so the cost grows with the backlog.
size_t CountWaitingMessages(const ENetPeer& peer) {
  size_t count = 0;
  for (ENetChannel& channel : std::span(peer.channels, peer.channelCount)) {
    count += enet_list_size(&channel.incomingReliableCommands) + enet_list_size(&channel.incomingUnreliableCommands);
  }
  return count;
}

// Both kinds share the sendFragment layout, which lets the callers read either through that one
// member.
bool IsFragment(int kind) {
  return kind == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT || kind == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT;
}

// The payload follows the fixed part of a command and is not in enet_protocol_command_size. Kinds
// that carry none give 0.
size_t PayloadSize(const ENetProtocol& command, int kind) {
  if (IsFragment(kind)) return ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
  switch (kind) {
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return ENET_NET_TO_HOST_16(command.sendReliable.dataLength);
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return ENET_NET_TO_HOST_16(command.sendUnreliable.dataLength);
    case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return ENET_NET_TO_HOST_16(command.sendUnsequenced.dataLength);
    default: return 0;
  }
}

/// ENet allocates a bit for each fragment that a message claims to have, however short the message is.
bool HasPlausibleFragments(ByteView commands) {
  while (!commands.empty()) {
    const int kind = commands.front() & ENET_PROTOCOL_COMMAND_MASK;
    // ENet looks the size up in a table with an entry for each known kind, while the mask lets
    // larger numbers through, so the range is checked first.
    const size_t size = kind < ENET_PROTOCOL_COMMAND_COUNT ? enet_protocol_command_size(kind) : 0;
    // A kind of size 0 would leave the walk standing still forever.
    if (size == 0 || size > commands.size()) return false;

    ENetProtocol command{};
    std::memcpy(&command, commands.data(), size);
    // Each fragment carries at least one byte, so a message of 10 bytes in 5 fragments passes and
    // one of 10 bytes in 1000 fragments does not.
    if (IsFragment(kind) && ENET_NET_TO_HOST_32(command.sendFragment.fragmentCount) >
                                ENET_NET_TO_HOST_32(command.sendFragment.totalLength)) {
      return false;
    }
    // With 200 bytes left, a 24-byte command with a payload of 100 leaves 76. With 110 left, the
    // minimum ends the walk, as a subspan must not start beyond the end.
    commands = commands.subspan(std::min(commands.size(), size + PayloadSize(command, kind)));
  }
  return true;
}

/// Where the commands begin: after the header and, on a host that keeps one, the checksum. The datagram holds at least
/// the peer's id.
size_t HeaderSize(const ENetHost& host, ByteView datagram) {
  // The flag sits in the same big-endian word as the peer's id. A header takes 4 bytes with the
  // time and 2 without, and a checksum adds 4 to either.
  const bool has_time = (datagram[0] << 8 | datagram[1]) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;
  return (has_time ? sizeof(ENetProtocolHeader) : offsetof(ENetProtocolHeader, sentTime)) +
         (host.checksum ? sizeof(enet_uint32) : 0);
}

handshake::Sender SenderOf(const ENetAddress& address) { return {address.host, address.port}; }

// Marks a slot with no connection in the making. Test for it before subtracting, as the difference
// from Time::min() would overflow.
constexpr Time kNever = Time::min();
constexpr Time kSweepInterval = std::chrono::milliseconds(100);

bool IsConnecting(const ENetPeer& peer) {
  return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
         peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

}  // namespace

// True when the datagram holds nothing but acknowledgements and connect verifications, and at
// least one verification names this peer's connectID. Neither kind has a payload, so the walk
// advances by the command size alone.
bool AnswersTheConnect(const ENetHost& host, const ENetPeer& peer) {
  ByteView datagram(host.receivedData, host.receivedDataLength);
  if (datagram.size() < sizeof(ENetProtocolHeader::peerID)) return false;
  const size_t header_size = HeaderSize(host, datagram);
  if (datagram.size() < header_size) return false;
  bool verified = false;
  for (ByteView commands = datagram.subspan(header_size); !commands.empty();) {
    const int kind = commands.front() & ENET_PROTOCOL_COMMAND_MASK;
    const size_t size = kind < ENET_PROTOCOL_COMMAND_COUNT ? enet_protocol_command_size(kind) : 0;
    if (size == 0 || size > commands.size()) return false;
    ENetProtocol command{};
    std::memcpy(&command, commands.data(), size);
    if (kind == ENET_PROTOCOL_COMMAND_VERIFY_CONNECT) {
      // ENet sends the id as it keeps it, unconverted.
      verified = verified || command.verifyConnect.connectID == peer.connectID;
    } else if (kind != ENET_PROTOCOL_COMMAND_ACKNOWLEDGE) {
      return false;
    }
    commands = commands.subspan(size);
  }
  return verified;
}

bool IsSafeToReceive(const ENetHost& host) {
  const ByteView datagram(host.receivedData, host.receivedDataLength);
  if (datagram.size() < sizeof(ENetProtocolHeader)) return false;

  const int first_word = datagram[0] << 8 | datagram[1];
  const size_t peer = first_word & ENET_PROTOCOL_MAXIMUM_PEER_ID;
  // A connect carries the maximum id in place of a slot, so the bounds check also keeps it from
  // indexing the peers.
  if (peer < host.peerCount && CountWaitingMessages(host.peers[peer]) > kMaxWaitingMessages) return false;

  const size_t header_size = HeaderSize(host, datagram);
  return datagram.size() >= header_size && HasPlausibleFragments(datagram.subspan(header_size));
}

DatagramScreen::DatagramScreen(ENetHost& host, const ConnectionLimits& limits, Time now)
    : host_(host),
      max_half_open_(limits.HalfOpen),
      max_half_open_per_address_(limits.HalfOpenPerAddress),
      cookies_(now),
      tags_(host.peerCount),
      connecting_since_(host.peerCount, kNever) {}

// On true, the host's received data has been narrowed to ENet's own part. It may have been
// narrowed on false too, so a refused datagram must not be processed further.
bool DatagramScreen::Admit(Time now) {
  const ByteView datagram(host_.receivedData, host_.receivedDataLength);
  const std::optional<handshake::Prefix> prefix = handshake::ReadPrefix(datagram);
  if (!prefix) return false;
  const handshake::Sender sender = SenderOf(host_.receivedAddress);
  if (prefix->Type == handshake::Kind::Knock) {
    Answer(sender, prefix->Connection, now);
    return false;
  }
  if (prefix->Proof && !cookies_.Fits(*prefix->Proof, sender, prefix->Connection, now)) return false;

  // Moves the start past the prefix without copying: of 60 bytes with a Length of 48, the first 12
  // are skipped.
  host_.receivedData += datagram.size() - prefix->Length;
  host_.receivedDataLength = prefix->Length;
  // The id below and HeaderSize both read the first two bytes.
  if (host_.receivedDataLength < sizeof(ENetProtocolHeader::peerID)) return false;
  const size_t peer = (host_.receivedData[0] << 8 | host_.receivedData[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID;
  // Only a connect names no peer, and only a client with a cookie may begin one.
  if (peer == ENET_PROTOCOL_MAXIMUM_PEER_ID) {
    if (!prefix->Proof || ClaimsACompletedId()) return false;
    Begin(sender, prefix->Connection, now);
  } else if (peer >= host_.peerCount || !IsBound(host_.peers[peer], sender, prefix->Connection)) {
    return false;
  }
  return IsSafeToReceive(host_);
}

void DatagramScreen::Begin(const handshake::Sender& sender, handshake::Tag tag, Time now) {
  std::map<uint32_t, size_t> per_address;
  for (const HalfOpen& connection : half_open_) {
    // ENet sends a connect again until it is answered.
    if (connection.From == sender && connection.Connection == tag) return;
    ++per_address[connection.From.Host];
  }
  // A newcomer is never turned away: it takes the place of the oldest connection begun from its own address when that
  // has its share, or else from the address that has begun the most.
  uint32_t crowded = sender.Host;
  // The lookup adds a zero entry for a new address. Take limits of 3 per address and 4 in all,
  // with three connections from A and one from B: a newcomer from A, B or C displaces A's oldest.
  if (per_address[sender.Host] < max_half_open_per_address_) {
    if (half_open_.size() < max_half_open_) return half_open_.push_back({sender, tag, now});
    crowded = std::ranges::max_element(per_address, {}, &std::pair<const uint32_t, size_t>::second)->first;
  }
  // Entries are appended as they begin, so the first match is the oldest.
  const auto oldest =
      std::ranges::find(half_open_, crowded, [](const HalfOpen& connection) { return connection.From.Host; });
  if (oldest != half_open_.end()) {
    // Comes before the erase because it is handed a reference into that entry.
    GiveUp(oldest->From);
    half_open_.erase(oldest);
  }
  half_open_.push_back({sender, tag, now});
}

// Resets only peers still connecting from this exact host and port, so an established connection
// from there survives. ENet does not notify the other side of a reset.
void DatagramScreen::GiveUp(const handshake::Sender& sender) {
  for (const size_t slot : std::views::iota(size_t{0}, host_.peerCount)) {
    ENetPeer& peer = host_.peers[slot];
    if (!IsConnecting(peer) || SenderOf(peer.address) != sender) continue;
    enet_peer_reset(&peer);
    tags_[slot] = 0;
    connecting_since_[slot] = kNever;
  }
}

bool DatagramScreen::IsBound(const ENetPeer& peer, const handshake::Sender& sender, handshake::Tag tag) {
  if (SenderOf(peer.address) != sender) return false;
  handshake::Tag& bound = tags_[peer.incomingPeerID];
  if (bound == tag) return true;
  // The first datagram of a connection that ENet has just begun binds the connection to the tag that began it.
  const bool began_it = IsConnecting(peer) && std::ranges::any_of(half_open_, [&](const HalfOpen& connection) {
                          return connection.From == sender && connection.Connection == tag;
                        });
  if (began_it) bound = tag;
  return began_it;
}

// Replies directly through the socket, so a knock occupies neither a peer slot nor a place in
// half_open_.
void DatagramScreen::Answer(const handshake::Sender& sender, handshake::Tag tag, Time now) {
  if (host_.receivedDataLength < handshake::kKnockBytes) return;
  Bytes answer = cookies_.Answer(sender, tag, now);
  const ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
  enet_socket_send(host_.socket, &host_.receivedAddress, &buffer, 1);
}

void DatagramScreen::Completed(ENetPeer& peer) {
  const handshake::Sender sender = SenderOf(peer.address);
  const handshake::Tag tag = tags_[peer.incomingPeerID];
  std::erase_if(half_open_,
                [&](const HalfOpen& connection) { return connection.From == sender && connection.Connection == tag; });
  // ENet uses the client's id for a connection only while it is being made.
  uint32_t id = 0;
  while (id == 0 || completed_.contains(id)) id = static_cast<uint32_t>(handshake::NewTag());
  peer.connectID = id;
  completed_[id] = peer.incomingPeerID;
}

void DatagramScreen::Frame(ENetBuffer& header) {
  uint32_t id = 0;
  // Expects a header that ends in the peer's connectID, which ENet writes into the checksum field
  // before it calls the checksum function. An id not in completed_ leaves the header unchanged.
  std::memcpy(&id, static_cast<const uint8_t*>(header.data) + header.dataLength - sizeof id, sizeof id);
  const auto found = completed_.find(id);
  if (found == completed_.end() || host_.peers[found->second].connectID != id) return;
  PutInFront(handshake::MakePrefix(tags_[found->second], std::nullopt), header, framed_);
}

// Frame finds a peer by connectID alone, so a new connection that reused a completed id would have
// its datagrams sent with the other connection's tag.
bool DatagramScreen::ClaimsACompletedId() const {
  const size_t header_size = HeaderSize(host_, ByteView(host_.receivedData, host_.receivedDataLength));
  if (host_.receivedDataLength < header_size + sizeof(ENetProtocolConnect)) return false;
  ENetProtocol command{};
  std::memcpy(&command, host_.receivedData + header_size, sizeof(ENetProtocolConnect));
  return (command.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT &&
         completed_.contains(command.connect.connectID);
}

void DatagramScreen::Sweep(Time now) {
  if (now < next_sweep_) return;
  next_sweep_ = now + kSweepInterval;
  for (const size_t slot : std::views::iota(size_t{0}, host_.peerCount)) {
    ENetPeer& peer = host_.peers[slot];
    Time& since = connecting_since_[slot];
    // Unbinds the slot, so that the next connection to use it has to bind its own tag.
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) tags_[slot] = 0;
    if (!IsConnecting(peer)) {
      since = kNever;
    } else if (since == kNever) {
      // The time runs from the first sweep that sees the peer connecting, not from its connect.
      since = now;
    } else if (now - since >= kHalfOpenLife) {
      enet_peer_reset(&peer);
      tags_[slot] = 0;
      since = kNever;
    }
  }
  std::erase_if(half_open_, [&](const HalfOpen& connection) { return now - connection.Since >= kHalfOpenLife; });
  std::erase_if(completed_, [&](const auto& entry) {
    const ENetPeer& peer = host_.peers[entry.second];
    // A differing id means that the slot has since passed to another connection.
    return peer.state == ENET_PEER_STATE_DISCONNECTED || peer.connectID != entry.first;
  });
}

}  // namespace tandemere::realtime
