/*
 * Keeps a room's seats and feeds those who asked to play into one game at a time. A start is only
 * noted; `Update` makes the game, admits the starters and replaces a game that is over, so it has
 * to be called regularly. Starters stay listed until they stop playing, which is how a new game
 * finds the same people, with the first one's configuration.
 */
#include "platform/realtime/service/HostedRoom.h"

#include <algorithm>

namespace tandemere::realtime {
namespace {

constexpr Time kLongestTimeToLive = std::chrono::minutes(5);

// A negative time means the longest one, and longer times are cut to it: -1 and 600000 both give 5
// minutes. Zero stays zero, so a held seat goes at the next update.
Time TimeToLive(int32_t milliseconds) {
  if (milliseconds < 0) return kLongestTimeToLive;
  return std::min<Time>(std::chrono::milliseconds(milliseconds), kLongestTimeToLive);
}

}  // namespace

HostedRoom::HostedRoom(Outbox& outbox, RoomKey key, RoomOptions options, uint32_t& last_game_id)
    : outbox_(outbox), key_(std::move(key)), options_(options), last_game_id_(last_game_id) {
  if (options_.MaxPlayers < 1 || options_.MaxPlayers > kMaxPlayers) options_.MaxPlayers = kMaxPlayers;
}

bool HostedRoom::TryJoin(PeerId peer, const std::string& user_id, Time now) {
  const auto seat = std::ranges::find(seats_, user_id, &Seat::UserId);
  // A user who has a seat, held or occupied, gets it back without `FindRefusal`, so a closed or
  // full room doesn't shut out someone who reconnects.
  if (seat != seats_.end()) {
    if (const std::optional<PeerId> old = std::exchange(seat->Peer, peer)) {
      StopPlaying(*old);
      outbox_.Dismiss(*old, DisconnectCause::Replaced, "The same user joined the room again.");
    }
  } else if (const std::optional<RoomRefused> refusal = FindRefusal()) {
    outbox_.Send(peer, *refusal);
    return false;
  } else {
    seats_.push_back({user_id, peer});
  }
  last_occupied_ = now;
  outbox_.Send(peer, RoomJoined{key_.Name, options_, std::exchange(is_new_, false)});
  return true;
}

void HostedRoom::Leave(PeerId peer) {
  StopPlaying(peer);
  std::erase_if(seats_, [peer](const Seat& seat) { return seat.Peer == peer; });
}

void HostedRoom::LoseConnection(PeerId peer, Time now) {
  StopPlaying(peer);
  // After a replacement the seat already names the new peer, so the old connection's end finds
  // nothing and leaves it alone.
  const auto seat = std::ranges::find(seats_, peer, &Seat::Peer);
  if (seat == seats_.end()) return;
  seat->Peer.reset();
  seat->HeldUntil = now + TimeToLive(options_.PlayerTtl);
}

void HostedRoom::StartGame(PeerId peer, Bytes config) {
  if (config.size() > kMaxPayloadBytes) throw ProtocolError("a runtime configuration is too long");
  const auto seat = std::ranges::find(seats_, peer, &Seat::Peer);
  if (seat == seats_.end() || std::ranges::find(starters_, peer, &Starter::Peer) != starters_.end()) {
    throw ProtocolError("a start is out of place");
  }
  starters_.push_back({peer, seat->UserId, std::move(config)});
  has_starters_to_admit_ = true;
}

void HostedRoom::Update(Time now) {
  std::erase_if(seats_, [now](const Seat& seat) { return !seat.Peer && now >= seat.HeldUntil; });
  if (!IsEmpty()) last_occupied_ = now;

  if (game_ && game_->IsOver()) {
    game_.reset();
    has_starters_to_admit_ = true;
  }
  if (game_) game_->Update(now);
  if (has_starters_to_admit_) AdmitStarters(now);
}

bool HostedRoom::IsEmpty() const {
  return std::ranges::none_of(seats_, [](const Seat& seat) { return seat.Peer.has_value(); });
}

// Held seats don't keep a room alive: with 60 s for players and 10 s for an empty room, both are
// gone 10 s after the last player was connected.
bool HostedRoom::HasExpired(Time now) const {
  return IsEmpty() && now - last_occupied_ >= TimeToLive(options_.EmptyRoomTtl);
}

std::optional<RoomRefused> HostedRoom::FindRefusal() const {
  // The first join is exempt, or nobody could enter a room created closed. Held seats count
  // towards the limit below.
  if (!options_.IsOpen && !is_new_) return RoomRefused{kRoomClosed, "The room is closed."};
  if (std::ssize(seats_) >= options_.MaxPlayers) return RoomRefused{kRoomFull, "The room is full."};
  return std::nullopt;
}

void HostedRoom::StopPlaying(PeerId peer) {
  std::erase_if(starters_, [peer](const Starter& starter) { return starter.Peer == peer; });
  if (game_) game_->Remove(peer);
}

void HostedRoom::AdmitStarters(Time now) {
  // Cleared first and set again if anyone finds no slot, so they are retried at the next update.
  has_starters_to_admit_ = false;
  for (const Starter& starter : starters_) {
    if (!game_) {
      GameSettings settings{.Id = ++last_game_id_,
                            .Config = starter.Config,
                            .IsAuthenticated = key_.IsAuthenticated,
                            .PublishesUserIds = options_.PublishUserId || key_.IsAuthenticated};
      game_ = std::make_unique<HostedGame>(outbox_, std::move(settings), now);
    }
    if (!game_->HasPlayer(starter.Peer) && !game_->TryAdmit(starter.Peer, starter.UserId, now)) {
      has_starters_to_admit_ = true;
    }
  }
}

}  // namespace tandemere::realtime
