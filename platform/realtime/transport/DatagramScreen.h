#pragma once

#include <enet/enet.h>

namespace tandemere::realtime {

/// Whether ENet may be given the datagram that `host` has just read.
///
/// ENet bounds the bytes of a peer's waiting messages, but not what it spends on keeping track of them, so forged
/// datagrams could make it allocate without end. A peer whose datagrams are all refused falls silent and times out.
bool IsSafeToReceive(const ENetHost& host);

}  // namespace tandemere::realtime
