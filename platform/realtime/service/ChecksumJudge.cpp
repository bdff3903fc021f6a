/*
 * Collects checksums by tick and slot and picks out the players without a majority behind them.
 * `Add` stores votes and `Judge` takes out a single round, the one `kWaitTicks` back. It must
 * therefore be called for every tick, as a skipped round would stay in `rounds_`.
 */
#include "platform/realtime/service/ChecksumJudge.h"

namespace tandemere::realtime {

void ChecksumJudge::Add(PeerId peer, int slot, const ChecksumReport& report, int32_t current_tick) {
  if (report.Tick > current_tick || report.Tick % kChecksumInterval != 0) {
    throw ProtocolError("a checksum of a tick that has none");
  }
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
    // Split 2 to 1, 4 > 3 spares the pair; split 2 to 2, 4 > 4 fails and all four have diverged.
    if (2 * supporters[vote.Checksum] > round.mapped().size()) continue;
    diverged.push_back(vote.Peer);
    for (auto& [tick, later_round] : rounds_) later_round.erase(slot);
  }
  outbox_.Broadcast(diverged, mismatch, Delivery::Reliable);
  return diverged;
}

}  // namespace tandemere::realtime
