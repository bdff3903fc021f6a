#include "platform/realtime/service/SnapshotBroker.h"

#include <algorithm>
#include <tuple>

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;

/// Keeps a stream of joiners from using up the players' upload.
constexpr Time kRequestInterval = 250ms;
/// How long one player has to answer before the next is asked as well.
constexpr Time kPatience = 1500ms;
/// A joiner gives up after 10 s. When it has waited this long, holders who seem dead are removed without waiting for
/// their keep-alive to run out, so that the game can begin anew in time.
constexpr Time kLongestWait = 7s;
constexpr Time kUnresponsiveAfter = 5s;
/// A joiner that refuses more snapshots than this gets no further one.
constexpr int kMaxRefusals = 4;

}  // namespace

void SnapshotBroker::AddFounder(PeerId peer, Time now) { players_[peer] = {.LastActive = now}; }

void SnapshotBroker::AddJoiner(PeerId peer, int32_t tick, Time now) {
  players_[peer] = {.WaitingSince = now, .OldestUsefulTick = tick, .LastActive = now};
}

bool SnapshotBroker::AnyoneHoldsState() const {
  return std::ranges::any_of(players_, [](const auto& entry) { return !entry.second.WaitingSince; });
}

void SnapshotBroker::NoteActivity(PeerId peer, Time now) {
  if (const auto found = players_.find(peer); found != players_.end()) found->second.LastActive = now;
}

void SnapshotBroker::NoteDivergence(PeerId peer) {
  if (const auto found = players_.find(peer); found != players_.end()) found->second.HasDiverged = true;
}

void SnapshotBroker::Receive(PeerId peer, Snapshot snapshot, int32_t current_tick) {
  const std::optional<int32_t> owed = std::exchange(PlayerOf(peer).OwedTick, std::nullopt);
  if (!owed || snapshot.Tick < *owed || snapshot.Tick > current_tick) throw ProtocolError("an unwanted snapshot");
  if (snapshot.Data.size() > kMaxSnapshotBytes) throw ProtocolError("a snapshot is too long");

  std::vector<PeerId> served;
  for (auto& [id, player] : players_) {
    if (!player.WaitingSince || player.Refusals > kMaxRefusals || player.OldestUsefulTick > snapshot.Tick) continue;
    player.WaitingSince.reset();
    served.push_back(id);
  }
  outbox_.Broadcast(served, std::move(snapshot), Delivery::Reliable);
}

void SnapshotBroker::ReceiveRefusal(PeerId peer, Time now) {
  Player& player = PlayerOf(peer);
  player.WaitingSince = now;
  player.OwedTick.reset();
  player.Refusals = std::min(player.Refusals, kMaxRefusals) + 1;
}

void SnapshotBroker::Update(int32_t current_tick, Time now) {
  const std::optional<Time> wait = LongestWait(now);
  if (!wait) return;
  if (*wait >= kLongestWait) DismissUnresponsive(now);
  if (now >= next_request_ && !IsAnswerDue(now)) AskNext(current_tick, now);
}

SnapshotBroker::Player& SnapshotBroker::PlayerOf(PeerId peer) {
  const auto found = players_.find(peer);
  if (found == players_.end()) throw ProtocolError("a snapshot message from someone who is not playing");
  return found->second;
}

std::optional<Time> SnapshotBroker::LongestWait(Time now) const {
  std::optional<Time> longest;
  for (const auto& [id, player] : players_) {
    if (!player.WaitingSince || player.Refusals > kMaxRefusals) continue;
    longest = std::max(longest.value_or(0s), now - *player.WaitingSince);
  }
  return longest;
}

bool SnapshotBroker::IsAnswerDue(Time now) const {
  return std::ranges::any_of(
      players_, [now](const auto& entry) { return entry.second.OwedTick && now - entry.second.LastAsked < kPatience; });
}

void SnapshotBroker::AskNext(int32_t current_tick, Time now) {
  // Taking turns spreads the cost, and gets a joiner past a player whose snapshots are corrupt.
  const auto rank = [now](const Player& player) {
    return std::tuple(now - player.LastActive >= kPatience, player.HasDiverged, player.LastAsked);
  };
  auto best = players_.end();
  for (auto candidate = players_.begin(); candidate != players_.end(); ++candidate) {
    if (candidate->second.WaitingSince || candidate->second.OwedTick) continue;
    if (best == players_.end() || rank(candidate->second) < rank(best->second)) best = candidate;
  }
  if (best == players_.end()) return;

  best->second.OwedTick = current_tick;
  best->second.LastAsked = now;
  next_request_ = now + kRequestInterval;
  outbox_.Send(best->first, SnapshotWanted{current_tick});
}

void SnapshotBroker::DismissUnresponsive(Time now) {
  for (const auto& [id, player] : players_) {
    if (player.WaitingSince) continue;
    const Time since = player.OwedTick ? std::min(player.LastAsked, player.LastActive) : player.LastActive;
    if (now - since >= kUnresponsiveAfter) {
      outbox_.Dismiss(id, DisconnectCause::TooSlow, "A joiner was kept waiting for a snapshot.");
    }
  }
}

}  // namespace tandemere::realtime
