/*
 * Runs one game: it queues what players send, confirms ticks as the clock reaches them and sends
 * the results out. `HostedGame` finds the sender's slot and shares one outbox with three helpers:
 * `TickFeed` batches encoded ticks, `SnapshotBroker` gets a state for joiners from players who
 * have one, and `ChecksumJudge` finds players whose checksums disagree. `Update` drives them,
 * confirming all due ticks before the broker acts. Those who diverged are reported back to the
 * broker, which then prefers to ask others.
 */
#include "platform/realtime/service/HostedGame.h"

#include <algorithm>
#include <tuple>

namespace tandemere::realtime {

void ChecksumJudge::Add(PeerId peer, int slot, const ChecksumReport& report, int32_t current_tick) {
  if (report.Tick > current_tick || report.Tick % kChecksumInterval != 0) {
    throw ProtocolError("a checksum of a tick that has none");
  }
  // The round at `current_tick - kWaitTicks` has already been judged, so a vote for it or an older
  // one would never be taken out again.
  if (report.Tick > current_tick - kWaitTicks) rounds_[report.Tick][slot] = {peer, report.Checksum};
}

std::vector<PeerId> ChecksumJudge::Judge(int32_t current_tick) {
  const auto round = rounds_.extract(current_tick - kWaitTicks);
  if (!round) return {};

  ChecksumMismatch mismatch{.Tick = round.key(), .Checksums = {}};
  std::map<uint64_t, size_t> supporters;
  for (const auto& [slot, vote] : round.mapped()) {
    ++supporters[vote.Checksum];
    mismatch.Checksums.push_back({static_cast<uint8_t>(slot), vote.Checksum});
  }

  std::vector<PeerId> diverged;
  for (const auto& [slot, vote] : round.mapped()) {
    if (2 * supporters[vote.Checksum] > round.mapped().size()) continue;
    diverged.push_back(vote.Peer);
    // Votes for later ticks may have arrived already. Left in, they would count towards the size
    // of those rounds and could cost the healthy players their majority.
    for (auto& [tick, later_round] : rounds_) later_round.erase(slot);
  }
  outbox_.Broadcast(diverged, mismatch, Delivery::Reliable);
  return diverged;
}

namespace {

constexpr size_t kTicksPerMessage = 2;
constexpr size_t kMaxRepeatedTicks = 8;
/// For a reliable message and its unreliable companion together: with headers, 30 of them stay below 25 kB a second.
constexpr size_t kBudgetBytes = 600;

}  // namespace

// Ticks go out reliably in pairs, or sooner when they are large. An unreliable companion repeats
// them along with older ones, so that a lost reliable message can be bridged before it is sent
// again.
void TickFeed::Add(int32_t number, Bytes tick, std::span<const PeerId> players) {
  if (recent_.size() == kMaxRepeatedTicks) recent_.pop_front();
  unsent_bytes_ += tick.size();
  recent_.push_back(std::move(tick));
  // Two ticks full of commands would not fit into one message.
  if (++unsent_count_ < kTicksPerMessage && unsent_bytes_ < kMaxPayloadBytes) return;

  outbox_.Broadcast(players, Newest(unsent_count_, number), Delivery::Reliable);
  const size_t repeated = unsent_bytes_ < kBudgetBytes ? CountThatFits(kBudgetBytes - unsent_bytes_) : 0;
  // The count runs back from the newest tick and so includes the unsent ones; unless it is higher,
  // the companion would add nothing. With ticks of 120 bytes, 240 are unsent and 360 left, so
  // three fit and are sent. With 150 bytes, only two fit in the remaining 300 and no companion
  // goes out.
  if (repeated > unsent_count_) outbox_.Broadcast(players, Newest(repeated, number), Delivery::Unreliable);
  unsent_count_ = 0;
  unsent_bytes_ = 0;
}

// The batch carries only the number of its first tick: two ticks up to number 9 start at 9 - 2 + 1
// = 8. `count` must not exceed the size of `recent_`.
TickBatch TickFeed::Newest(size_t count, int32_t last_number) const {
  const auto length = static_cast<int32_t>(count);
  return {game_id_, last_number - length + 1, {recent_.end() - length, recent_.end()}};
}

// Stops at the first tick that is too big instead of skipping it, since a batch has to be a run of
// consecutive ticks.
size_t TickFeed::CountThatFits(size_t budget) const {
  size_t count = 0;
  for (auto tick = recent_.rbegin(); tick != recent_.rend() && tick->size() <= budget; ++tick) {
    budget -= tick->size();
    ++count;
  }
  return count;
}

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

// An empty `WaitingSince` marks a player who holds the state and can be asked for a snapshot.
void SnapshotBroker::AddFounder(PeerId peer, Time now) { players_[peer] = {.LastActive = now}; }

// The joiner is sent every tick after `tick`, so an older snapshot would leave a gap that it could
// not fill.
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
  // The debt is cleared before the checks, so each request allows one answer and a second snapshot
  // throws.
  const std::optional<int32_t> owed = std::exchange(PlayerOf(peer).OwedTick, std::nullopt);
  if (!owed || snapshot.Tick < *owed || snapshot.Tick > current_tick) throw ProtocolError("an unwanted snapshot");
  if (snapshot.Data.size() > kMaxSnapshotBytes) throw ProtocolError("a snapshot is too long");

  std::vector<PeerId> served;
  for (auto& [id, player] : players_) {
    // One snapshot serves all joiners it is recent enough for. Someone who joined at tick 120 gets
    // nothing from a snapshot of tick 110 and waits for the next.
    if (!player.WaitingSince || player.Refusals > kMaxRefusals || player.OldestUsefulTick > snapshot.Tick) continue;
    // From here on the joiner counts as a holder and may be asked itself, unless it refuses the
    // snapshot.
    player.WaitingSince.reset();
    served.push_back(id);
  }
  outbox_.Broadcast(served, std::move(snapshot), Delivery::Reliable);
}

void SnapshotBroker::ReceiveRefusal(PeerId peer, Time now) {
  Player& player = PlayerOf(peer);
  player.WaitingSince = now;
  player.OwedTick.reset();
  // The count stops at five, one above the limit. Such a player remains marked as waiting, so it
  // is never asked for a snapshot, but it is no longer served and `LongestWait` passes over it.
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

// A player who has been silent beyond `kPatience` no longer holds up the next request, but still
// owes its snapshot and may deliver it late.
bool SnapshotBroker::IsAnswerDue(Time now) const {
  return std::ranges::any_of(
      players_, [now](const auto& entry) { return entry.second.OwedTick && now - entry.second.LastAsked < kPatience; });
}

void SnapshotBroker::AskNext(int32_t current_tick, Time now) {
  // Taking turns spreads the cost, and gets a joiner past a player whose snapshots are corrupt.
  const auto rank = [now](const Player& player) {
    // Tuples compare from the left and false sorts before true: recently active players come
    // first, then those who have not diverged, then whoever was asked longest ago. An active
    // player who has diverged is thus still preferred to a healthy one who has been silent for 1.5
    // s.
    return std::tuple(now - player.LastActive >= kPatience, player.HasDiverged, player.LastAsked);
  };
  auto best = players_.end();
  for (auto candidate = players_.begin(); candidate != players_.end(); ++candidate) {
    if (candidate->second.WaitingSince || candidate->second.OwedTick) continue;
    if (best == players_.end() || rank(candidate->second) < rank(best->second)) best = candidate;
  }
  // `next_request_` stays as it is, so the next `Update` tries again at once.
  if (best == players_.end()) return;

  best->second.OwedTick = current_tick;
  best->second.LastAsked = now;
  next_request_ = now + kRequestInterval;
  outbox_.Send(best->first, SnapshotWanted{current_tick});
}

void SnapshotBroker::DismissUnresponsive(Time now) {
  for (const auto& [id, player] : players_) {
    if (player.WaitingSince) continue;
    // For a player who owes a snapshot the earlier time counts, so sending inputs does not excuse
    // a missing answer: asked 5 s ago and active just now still means dismissal.
    const Time since = player.OwedTick ? std::min(player.LastAsked, player.LastActive) : player.LastActive;
    if (now - since >= kUnresponsiveAfter) {
      outbox_.Dismiss(id, DisconnectCause::TooSlow, "A joiner was kept waiting for a snapshot.");
    }
  }
}

namespace {

/// How far ahead of the service a player may schedule anything.
constexpr int32_t kMaxLeadTicks = 2 * kTicksPerSecond;

}  // namespace

// `feed_` reads the id from `settings_` because the parameter has been moved from; `settings_`
// must therefore be declared before `feed_`.
HostedGame::HostedGame(Outbox& outbox, GameSettings settings, Time now)
    : outbox_(outbox),
      settings_(std::move(settings)),
      epoch_(now),
      feed_(outbox, settings_.Id),
      snapshots_(outbox),
      checksums_(outbox) {}

bool HostedGame::TryAdmit(PeerId peer, const std::string& user_id, Time now) {
  // The game must see a user's old slot disconnect before it sees the same user's new record.
  if (std::ranges::any_of(players_, [&](const auto& player) { return player && player->UserId == user_id; })) {
    return false;
  }
  const auto free = std::ranges::find_if(players_, [](const auto& player) { return !player; });
  if (free == players_.end()) return false;

  *free = Player{.Peer = peer, .UserId = user_id};
  peers_.push_back(peer);
  // Before the first tick everyone can make the same frame from the configuration alone.
  if (tick_.Number == 0) {
    snapshots_.AddFounder(peer, now);
  } else {
    snapshots_.AddJoiner(peer, tick_.Number, now);
  }

  ConfirmedTick roster = tick_;
  // The roster describes the standing state, while commands and records belong to a tick that is
  // already over. It is encoded against an empty tick because the joiner has no earlier one to
  // apply a difference to.
  roster.Commands.clear();
  roster.Records.clear();
  outbox_.Send(peer, GameStarted{.GameId = settings_.Id,
                                 .Slot = static_cast<uint8_t>(free - players_.begin()),
                                 .Config = settings_.Config,
                                 .Epoch = epoch_,
                                 .Tick = tick_.Number,
                                 .Roster = EncodeTick({}, roster),
                                 .IsAuthenticated = settings_.IsAuthenticated});
  return true;
}

bool HostedGame::HasPlayer(PeerId peer) const { return std::ranges::find(peers_, peer) != peers_.end(); }

// Only the connection goes. The slot and its user stay until `ConfirmSlot` has confirmed what is
// still queued and announced the departure, and until then `TryAdmit` turns the same user away.
void HostedGame::Remove(PeerId peer) {
  const std::optional<int> slot = FindSlot(peer);
  if (!slot) return;
  players_[*slot]->Peer.reset();
  std::erase(peers_, peer);
  snapshots_.Remove(peer);
}

// A late call catches up on every tick that has come due, so the tick number follows the clock and
// not the rate of calls.
void HostedGame::Update(Time now) {
  while (tick_.Number < TickAt(now - epoch_)) ConfirmTick();
  snapshots_.Update(tick_.Number, now);
}

void HostedGame::Receive(PeerId peer, const InputSamples& message, Time now) {
  const std::optional<int> slot = FindSlot(peer);
  if (!slot || message.GameId != settings_.Id) return;
  snapshots_.NoteActivity(peer, now);

  Player& player = *players_[*slot];
  for (const InputSample& sample : message.Samples) {
    // Accepted ticks strictly rise, which drops repeated samples and keeps the queue sorted for
    // `ConfirmSlot`. A sample too far ahead is skipped without raising `NewestInputTick`, so it
    // cannot shut out the ones that follow.
    if (sample.Tick <= player.NewestInputTick || sample.Tick > tick_.Number + kMaxLeadTicks) continue;
    player.NewestInputTick = sample.Tick;
    player.Inputs.push_back(sample);
  }
}

void HostedGame::Receive(PeerId peer, PlayerCommand message, Time) {
  Enqueue(peer, players_[SlotOf(peer)]->Commands, std::move(message));
}

void HostedGame::Receive(PeerId peer, PlayerRecord message, Time) {
  Enqueue(peer, players_[SlotOf(peer)]->Records, std::move(message));
}

void HostedGame::Receive(PeerId peer, Snapshot message, Time) {
  snapshots_.Receive(peer, std::move(message), tick_.Number);
}

void HostedGame::Receive(PeerId peer, SnapshotRefused, Time now) { snapshots_.ReceiveRefusal(peer, now); }

void HostedGame::Receive(PeerId peer, const ChecksumReport& message, Time) {
  const int slot = SlotOf(peer);
  if (!players_[slot]->HasDiverged) checksums_.Add(peer, slot, message, tick_.Number);
}

std::optional<int> HostedGame::FindSlot(PeerId peer) const {
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if (players_[slot] && players_[slot]->Peer == peer) return slot;
  }
  return std::nullopt;
}

int HostedGame::SlotOf(PeerId peer) const {
  const std::optional<int> slot = FindSlot(peer);
  if (!slot) throw ProtocolError("a game message from someone who is not playing");
  return *slot;
}

void HostedGame::Enqueue(PeerId peer, std::deque<TimedPayload>& queue, TimedPayload payload) {
  if (payload.Data.size() > kMaxPayloadBytes) throw ProtocolError("a command or player record is too long");
  if (queue.size() >= kMaxQueuedPayloads) {
    return outbox_.Dismiss(peer, DisconnectCause::Flooding, "Too many commands or player records are waiting.");
  }
  // A payload waits at the front until its tick is due, so without this limit one set far ahead
  // would block everything behind it.
  payload.Tick = std::min(payload.Tick, tick_.Number + kMaxLeadTicks);
  queue.push_back(std::move(payload));
}

void HostedGame::ConfirmTick() {
  // Copied before `Step` alters the tick, since the feed sends the difference between the two.
  previous_tick_ = tick_;
  tick_.Step();
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if (players_[slot]) ConfirmSlot(slot, *players_[slot]);
  }
  feed_.Add(tick_.Number, EncodeTick(previous_tick_, tick_), peers_);

  for (const PeerId peer : checksums_.Judge(tick_.Number)) {
    // The votes are `kWaitTicks` old, so the player may have left in the meantime.
    if (const std::optional<int> slot = FindSlot(peer)) players_[*slot]->HasDiverged = true;
    snapshots_.NoteDivergence(peer);
  }
}

void HostedGame::ConfirmSlot(int slot, Player& player) {
  // A new player arrives with the first tick confirmed after admission, and its inputs and
  // payloads can count in that same tick. One who left before then still arrives, and departs in a
  // later tick.
  if (!HasSlot(tick_.Present, slot)) {
    tick_.Arrive(slot, settings_.PublishesUserIds ? player.UserId : "");
  } else if (!player.Peer && player.Commands.empty() && player.Records.empty()) {
    tick_.Depart(slot);
    // `player` refers into the slot that is emptied here, so nothing below may run for it.
    players_[slot].reset();
    return;
  }

  // The newest sample that is due wins, even one that came late. With none, the last input is repeated.
  for (; !player.Inputs.empty() && player.Inputs.front().Tick <= tick_.Number; player.Inputs.pop_front()) {
    tick_.Inputs[slot] = player.Inputs.front().Input;
  }
  ConfirmPayload(slot, player.Commands, tick_.Commands);
  ConfirmPayload(slot, player.Records, tick_.Records);
}

void HostedGame::ConfirmPayload(int slot, std::deque<TimedPayload>& queue, std::vector<SlotPayload>& confirmed) const {
  // At most one payload per queue is confirmed in a tick, in the order of arrival. If the first is
  // due at 12 and the second at 10, they are confirmed at 12 and 13.
  if (queue.empty() || queue.front().Tick > tick_.Number) return;
  confirmed.push_back({slot, std::move(queue.front().Data)});
  queue.pop_front();
}

}  // namespace tandemere::realtime
