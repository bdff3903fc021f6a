#include "platform/realtime/transport/DatagramScreen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {
namespace {

/// Messages that wait for an earlier one. An honest peer would have to lose that one for many seconds on end.
constexpr size_t kMaxWaitingMessages = 1024;

size_t CountWaitingMessages(const ENetPeer& peer) {
  size_t count = 0;
  for (ENetChannel& channel : std::span(peer.channels, peer.channelCount)) {
    count += enet_list_size(&channel.incomingReliableCommands) + enet_list_size(&channel.incomingUnreliableCommands);
  }
  return count;
}

bool IsFragment(int kind) {
  return kind == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT || kind == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT;
}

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
    const size_t size = kind < ENET_PROTOCOL_COMMAND_COUNT ? enet_protocol_command_size(kind) : 0;
    if (size == 0 || size > commands.size()) return false;

    ENetProtocol command{};
    std::memcpy(&command, commands.data(), size);
    if (IsFragment(kind) && ENET_NET_TO_HOST_32(command.sendFragment.fragmentCount) >
                                ENET_NET_TO_HOST_32(command.sendFragment.totalLength)) {
      return false;
    }
    commands = commands.subspan(std::min(commands.size(), size + PayloadSize(command, kind)));
  }
  return true;
}

}  // namespace

bool IsSafeToReceive(const ENetHost& host) {
  const ByteView datagram(host.receivedData, host.receivedDataLength);
  if (datagram.size() < sizeof(ENetProtocolHeader)) return false;

  const int first_word = datagram[0] << 8 | datagram[1];
  const size_t peer = first_word & ENET_PROTOCOL_MAXIMUM_PEER_ID;
  if (peer < host.peerCount && CountWaitingMessages(host.peers[peer]) > kMaxWaitingMessages) return false;

  const bool has_time = (first_word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0;
  const size_t header_size = has_time ? sizeof(ENetProtocolHeader) : offsetof(ENetProtocolHeader, sentTime);
  return HasPlausibleFragments(datagram.subspan(header_size));
}

}  // namespace tandemere::realtime
