/*
 * Routes untyped messages to handlers by kind, with one signal for each kind that has been
 * subscribed to, and renders the recorded checksum error as JSON.
 */
#include "platform/runner/SimCallbacks.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace tandemere::runner {

core::Subscription Dispatcher::Add(intptr_t kind, Handler handler, GameFilter filter) {
  return signals_[kind].Subscribe(
      [handler = std::move(handler), filter = std::move(filter)](const lockstep::SimGame* game, void* message) {
        // The filter runs inside the guard too, so one that throws doesn't keep the message from
        // later subscribers.
        core::Guarded([&] {
          if (!filter || filter(game)) handler(message);
        });
      });
}

void Dispatcher::Send(intptr_t kind, const lockstep::SimGame* game, void* message) {
  // Looks the kind up with find, since operator[] would add an empty signal for a kind that nobody
  // has subscribed to.
  if (const auto signal = signals_.find(kind); signal != signals_.end()) signal->second.Raise(game, message);
}

std::optional<std::string> FrameDiffer::StateAsJson() const {
  if (!error_) return std::nullopt;
  std::vector<std::string> checksums;
  for (const auto& [player, checksum] : error_->Checksums) {
    checksums.push_back(core::Format(R"("{0}": "{1:016x}")", player.Slot(), checksum));
  }
  std::vector<std::string> lines;
  for (const std::string_view line : core::Split(error_->FrameDump, '\n')) lines.push_back(core::QuoteJson(line));
  return core::Format(
      "{{\n\"tick\": {0},\n\"checksumsBySlot\": {{{1}}},\n\"frameNumber\": {2},\n\"frame\": [\n{3}\n]\n}}\n",
      error_->Tick, core::Join(checksums, ", "), error_->DumpTick, core::Join(lines, ",\n"));
}

}  // namespace tandemere::runner
