#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/service/HostedGame.h"

namespace tandemere::realtime {

/// Clients meet when all of this is equal. Users who proved their id never share a room with users who didn't.
struct RoomKey {
  std::string AppId;
  std::string AppVersion;
  std::string Name;
  bool IsAuthenticated = false;

  auto operator<=>(const RoomKey&) const = default;
};

/// A room's seats, one for each user, and the game that they play.
class HostedRoom {
 public:
  /// `last_game_id` is the service's counter, which outlives the room.
  HostedRoom(Outbox& outbox, RoomKey key, RoomOptions options, uint32_t& last_game_id);

  /// Seats the user, in place of their old seat if they have one, and tells them the outcome.
  bool TryJoin(PeerId peer, const std::string& user_id, Time now);
  /// Gives the seat up.
  void Leave(PeerId peer);
  /// Holds the seat for the room's player time-to-live.
  void LoseConnection(PeerId peer, Time now);
  void StartGame(PeerId peer, Bytes config);

  void Update(Time now);

  /// Null while no game runs.
  HostedGame* Game() { return game_.get(); }
  bool IsEmpty() const;
  bool HasExpired(Time now) const;

 private:
  struct Seat {
    std::string UserId;
    /// Unset while the seat is held for a user who lost the connection.
    std::optional<PeerId> Peer;
    Time HeldUntil{0};
  };

  /// Someone who asked to play. Their configuration is kept, since the game may have to begin anew with it.
  struct Starter {
    PeerId Peer = 0;
    std::string UserId;
    Bytes Config;
  };

  std::optional<RoomRefused> FindRefusal() const;
  void StopPlaying(PeerId peer);
  void AdmitStarters(Time now);

  Outbox& outbox_;
  RoomKey key_;
  RoomOptions options_;
  uint32_t& last_game_id_;
  bool is_new_ = true;
  Time last_occupied_{0};
  std::vector<Seat> seats_;
  std::vector<Starter> starters_;
  bool has_starters_to_admit_ = false;
  std::unique_ptr<HostedGame> game_;
};

}  // namespace tandemere::realtime
