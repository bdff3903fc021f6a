#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/realtime/protocol/ConfirmedTick.h"
#include "platform/realtime/protocol/Limits.h"

namespace tandemere::realtime {

enum class DisconnectCause : uint8_t {
  ByClientLogic,
  /// Nothing answered at the service's address.
  ServiceUnreachable,
  /// Nothing was heard for the keep-alive time-out, or the transport gave the connection up.
  Timeout,
  CustomAuthenticationFailed,
  /// The same user joined the room from another connection.
  Replaced,
  /// The client and the service speak different versions of the protocol.
  IncompatibleProtocol,
  /// A message was malformed, oversized or out of place.
  ProtocolViolation,
  /// The client sent more than the service allows.
  Flooding,
  /// The client did not take what was sent to it, or kept a joiner waiting for a snapshot.
  TooSlow,
  ServiceStopped,
};

std::string_view ToString(DisconnectCause cause);

}  // namespace tandemere::realtime

namespace tandemere::realtime {

/// Chosen by whoever creates a room; later joiners' options are ignored.
struct RoomOptions {
  /// A closed room admits only its creator and users whose seat it holds.
  bool IsOpen = true;
  /// Whether ticks name each slot's user. Rooms with custom authentication always do.
  bool PublishUserId = true;
  /// 1 to 64; anything else means 64.
  int32_t MaxPlayers = kMaxPlayers;
  /// Milliseconds for which the seat of a player who lost the connection is held. Negative: as long as is allowed.
  int32_t PlayerTtl = 0;
  /// Milliseconds for which a room outlives its last connection. Negative: as long as is allowed.
  int32_t EmptyRoomTtl = 0;

  // These are kept with the room and handed to its joiners, but change nothing: the service has no room list, caches no
  // events and stores no room properties.
  bool IsVisible = true;
  bool CleanupCacheOnLeave = true;
  bool DeleteNullProperties = true;

  bool operator==(const RoomOptions&) const = default;

  static void Fields(auto& self, auto& wire) {
    wire(self.IsOpen, self.PublishUserId, self.MaxPlayers, self.PlayerTtl, self.EmptyRoomTtl);
    wire(self.IsVisible, self.CleanupCacheOnLeave, self.DeleteNullProperties);
  }
};

/// Why a room could not be joined or created.
enum RoomErrorCode : int16_t {
  kRoomFull = 1,
  kRoomClosed = 2,
  kRoomNameInvalid = 3,
};

}  // namespace tandemere::realtime

// Everything that clients and the service say to each other; docs/netcode.md tells the order. A message is its place in
// `ClientMessage` or `ServiceMessage` followed by its fields. Messages are reliable unless they say otherwise.
namespace tandemere::realtime {

// ---- Connecting ----

struct Hello {
  uint32_t Protocol = kProtocolVersion;
  std::string AppId;
  std::string AppVersion;
  std::string UserId;
  bool HasCredentials = false;

  static void Fields(auto& self, auto& wire) {
    wire(self.Protocol);
    // The rest may look different in another version, which is refused by its number alone.
    if (self.Protocol == kProtocolVersion) wire(self.AppId, self.AppVersion, self.UserId, self.HasCredentials);
  }
};

/// Fresh random bytes that the client seals together with its credentials, so that they cannot be replayed.
struct Challenge {
  Bytes Nonce;

  static void Fields(auto& self, auto& wire) { wire(self.Nonce); }
};

struct SealedCredentials {
  Bytes Box;

  static void Fields(auto& self, auto& wire) { wire(self.Box); }
};

struct Welcome {};

/// The last message of a connection, from either side.
struct Goodbye {
  DisconnectCause Cause = DisconnectCause::ByClientLogic;
  std::string Reason;

  static void Fields(auto& self, auto& wire) { wire(self.Cause, self.Reason); }
};

/// Unreliable. Keeps the connection alive and measures the service's clock.
struct Ping {
  Time ClientTime{0};

  static void Fields(auto& self, auto& wire) { wire(self.ClientTime); }
};

/// Unreliable.
struct Pong {
  Time ClientTime{0};
  Time ServiceTime{0};

  static void Fields(auto& self, auto& wire) { wire(self.ClientTime, self.ServiceTime); }
};

// ---- Rooms ----

struct JoinRoom {
  std::string Name;
  RoomOptions Options;

  static void Fields(auto& self, auto& wire) { wire(self.Name, self.Options); }
};

struct RoomJoined {
  std::string Name;
  RoomOptions Options;
  bool WasCreated = false;

  static void Fields(auto& self, auto& wire) { wire(self.Name, self.Options, self.WasCreated); }
};

struct RoomRefused {
  int16_t Code = 0;
  std::string Reason;
  bool WhileCreating = false;

  static void Fields(auto& self, auto& wire) { wire(self.Code, self.Reason, self.WhileCreating); }
};

struct LeaveRoom {};
struct RoomLeft {};

// ---- The room's game ----

/// Asks for a slot. The configuration counts only when no game is running.
struct StartGame {
  Bytes Config;

  static void Fields(auto& self, auto& wire) { wire(self.Config); }
};

/// Comes again to a joiner who still waits for a snapshot when everyone who could send one has gone: the game is new.
struct GameStarted {
  /// Unreliable messages carry this, so that a straggler is never taken for part of a later game.
  uint32_t GameId = 0;
  uint8_t Slot = 0;
  Bytes Config;
  /// The service's time at tick 0.
  Time Epoch{0};
  /// The last tick before those that will be sent; 0 in a new game, which needs no snapshot.
  int32_t Tick = 0;
  /// Presence, user ids and inputs at `Tick`, encoded against an empty room.
  Bytes Roster;
  /// Whether every user id in the room was proven by a token.
  bool IsAuthenticated = false;

  static void Fields(auto& self, auto& wire) {
    wire(self.GameId, self.Slot, self.Config, self.Epoch, self.Tick, self.Roster, self.IsAuthenticated);
  }
};

/// An input that holds from its tick until the next sample.
struct InputSample {
  int32_t Tick = 0;
  PackedInput Input;
};

/// Unreliable. The sender's last few samples, oldest first, so that the next message makes up for a lost one.
struct InputSamples {
  uint32_t GameId = 0;
  std::vector<InputSample> Samples;

  static void Fields(const InputSamples& self, WireWriter& wire);
  static void Fields(InputSamples& self, WireReader& wire);
};

/// Something to confirm exactly once: in its tick, or as soon after it as possible.
struct TimedPayload {
  int32_t Tick = 0;
  Bytes Data;

  static void Fields(auto& self, auto& wire) { wire(self.Tick, self.Data); }
};

struct PlayerCommand : TimedPayload {};
struct PlayerRecord : TimedPayload {};

/// Consecutive encoded ticks. Each is sent reliably once, and again unreliably while there is bandwidth to spare.
struct TickBatch {
  uint32_t GameId = 0;
  int32_t FirstTick = 0;
  std::vector<Bytes> Ticks;

  static void Fields(auto& self, auto& wire) { wire(self.GameId, self.FirstTick, self.Ticks); }
};

/// Asks a player for a snapshot of a verified frame no older than `Tick`.
struct SnapshotWanted {
  int32_t Tick = 0;

  static void Fields(auto& self, auto& wire) { wire(self.Tick); }
};

/// Goes from a player to the service, and on to the joiners who wait.
struct Snapshot {
  int32_t Tick = 0;
  Bytes Data;

  static void Fields(auto& self, auto& wire) { wire(self.Tick, self.Data); }
};

/// A joiner could not restore the snapshot, and wants someone else's.
struct SnapshotRefused {};

struct ChecksumReport {
  int32_t Tick = 0;
  uint64_t Checksum = 0;

  static void Fields(auto& self, auto& wire) { wire(self.Tick, self.Checksum); }
};

struct SlotChecksum {
  uint8_t Slot = 0;
  uint64_t Checksum = 0;

  static void Fields(auto& self, auto& wire) { wire(self.Slot, self.Checksum); }
};

/// Tells a player, once, that their frame differs from the others'.
struct ChecksumMismatch {
  int32_t Tick = 0;
  std::vector<SlotChecksum> Checksums;

  static void Fields(auto& self, auto& wire) { wire(self.Tick, self.Checksums); }
};

// `Hello` and `Goodbye` keep their places in every version of the protocol.
using ClientMessage =
    std::variant<Goodbye, Hello, SealedCredentials, Ping, JoinRoom, LeaveRoom, StartGame, InputSamples, PlayerCommand,
                 PlayerRecord, Snapshot, SnapshotRefused, ChecksumReport>;
using ServiceMessage = std::variant<Goodbye, Challenge, Welcome, Pong, RoomJoined, RoomRefused, RoomLeft, GameStarted,
                                    TickBatch, SnapshotWanted, Snapshot, ChecksumMismatch>;

Bytes EncodeClientMessage(const ClientMessage& message);
Bytes EncodeServiceMessage(const ServiceMessage& message);

/// These throw `ProtocolError` unless the bytes are exactly one message.
ClientMessage DecodeClientMessage(ByteView bytes);
ServiceMessage DecodeServiceMessage(ByteView bytes);

}  // namespace tandemere::realtime
