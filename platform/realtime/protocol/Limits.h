#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/realtime/transport/Transport.h"

// The numbers that clients and the service agree on.
namespace tandemere::realtime {

/// Changes whenever a message does; the service refuses any other version.
inline constexpr uint32_t kProtocolVersion = 1;

inline constexpr int kMaxPlayers = 64;
inline constexpr int kTicksPerSecond = 60;

/// Either side gives a connection up when it has heard nothing for this long.
inline constexpr Time kKeepAliveTimeout = std::chrono::seconds(10);

/// App ids, versions, user ids and room names.
inline constexpr size_t kMaxNameBytes = 256;
/// A runtime configuration, a command or a player record.
inline constexpr size_t kMaxPayloadBytes = 8192;
inline constexpr size_t kMaxSnapshotBytes = 2 * 1024 * 1024;
/// Commands, and likewise player records, that one player may have waiting at the service.
inline constexpr size_t kMaxQueuedPayloads = 128;

/// Clients report the checksum of every tick whose number is a multiple of this.
inline constexpr int kChecksumInterval = kTicksPerSecond;

/// When a tick falls due, counted from tick 0.
constexpr Time TimeOfTick(int64_t tick) {
  return Time((tick * Time::period::den + kTicksPerSecond - 1) / kTicksPerSecond);
}

/// The last tick that has fallen due at a time counted from tick 0.
constexpr int64_t TickAt(Time time) { return time.count() * kTicksPerSecond / Time::period::den; }

}  // namespace tandemere::realtime
