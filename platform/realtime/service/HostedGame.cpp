#include "platform/realtime/service/HostedGame.h"

#include <algorithm>

namespace tandemere::realtime {
namespace {

/// How far ahead of the service a player may schedule anything.
constexpr int32_t kMaxLeadTicks = 2 * kTicksPerSecond;

}  // namespace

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

void HostedGame::Remove(PeerId peer) {
  const std::optional<int> slot = FindSlot(peer);
  if (!slot) return;
  players_[*slot]->Peer.reset();
  std::erase(peers_, peer);
  snapshots_.Remove(peer);
}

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
  payload.Tick = std::min(payload.Tick, tick_.Number + kMaxLeadTicks);
  queue.push_back(std::move(payload));
}

void HostedGame::ConfirmTick() {
  previous_tick_ = tick_;
  tick_.Step();
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if (players_[slot]) ConfirmSlot(slot, *players_[slot]);
  }
  feed_.Add(tick_.Number, EncodeTick(previous_tick_, tick_), peers_);

  for (const PeerId peer : checksums_.Judge(tick_.Number)) {
    if (const std::optional<int> slot = FindSlot(peer)) players_[*slot]->HasDiverged = true;
    snapshots_.NoteDivergence(peer);
  }
}

void HostedGame::ConfirmSlot(int slot, Player& player) {
  if (!HasSlot(tick_.Present, slot)) {
    tick_.Arrive(slot, settings_.PublishesUserIds ? player.UserId : "");
  } else if (!player.Peer && player.Commands.empty() && player.Records.empty()) {
    tick_.Depart(slot);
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
  if (queue.empty() || queue.front().Tick > tick_.Number) return;
  confirmed.push_back({slot, std::move(queue.front().Data)});
  queue.pop_front();
}

}  // namespace tandemere::realtime
