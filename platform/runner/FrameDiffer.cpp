/*
 * Renders the recorded checksum error as JSON text, with the dumped frame as an array of one
 * string per line.
 */
#include "platform/runner/FrameDiffer.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace tandemere::runner {

std::optional<std::string> FrameDiffer::StateAsJson() const {
  if (!error_) return std::nullopt;
  std::vector<std::string> checksums;
  for (const auto& [player, checksum] : error_->Checksums) {
    // The checksum is quoted hex, padded to sixteen digits: 255 becomes "00000000000000ff". As a
    // bare number, a large one could lose digits in some JSON readers.
    checksums.push_back(core::Format(R"("{0}": "{1:016x}")", player.Slot(), checksum));
  }
  std::vector<std::string> lines;
  for (const std::string_view line : core::Split(error_->FrameDump, '\n')) lines.push_back(core::QuoteJson(line));
  return core::Format(
      "{{\n\"tick\": {0},\n\"checksumsBySlot\": {{{1}}},\n\"frameNumber\": {2},\n\"frame\": [\n{3}\n]\n}}\n",
      error_->Tick, core::Join(checksums, ", "), error_->DumpTick, core::Join(lines, ",\n"));
}

}  // namespace tandemere::runner
