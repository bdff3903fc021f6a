/*
 * Picks a target by name and packs or unpacks the steps that inputs are made of.
 */
#include "tests/fuzz/targets/FuzzTarget.h"

#include <algorithm>
#include <array>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

namespace tandemere::fuzz {
namespace {

// The kind, then the data's size in two bytes, low byte first.
constexpr size_t kStepHeader = 3;
constexpr std::array<std::string_view, 5> kNames = {"envelope", "peer", "service", "snapshot", "udp"};
// In the order of kNames, as MakeTarget uses a name's index here.
constexpr std::array kFactories = {MakeEnvelopeTarget, MakePeerTarget, MakeServiceTarget, MakeSnapshotTarget,
                                   MakeUdpTarget};

}  // namespace

std::span<const std::string_view> TargetNames() { return kNames; }

std::unique_ptr<FuzzTarget> MakeTarget(std::string_view name) {
  const auto found = std::ranges::find(kNames, name);
  if (found == kNames.end()) throw core::ArgumentError(core::Format("There is no fuzz target \"{0}\".", name));
  return kFactories.at(found - kNames.begin())();
}

std::vector<Step> SplitSteps(ByteView input) {
  std::vector<Step> steps;
  while (input.size() >= kStepHeader) {
    // A size beyond the end is cut to what is left: {7, 5, 0, 1, 2} gives two bytes of data. The
    // data points into `input`, which must outlive the steps.
    const size_t size = std::min<size_t>(input[1] | input[2] << 8, input.size() - kStepHeader);
    steps.push_back({input[0], input.subspan(kStepHeader, size)});
    input = input.subspan(kStepHeader + size);
  }
  return steps;
}

void AppendStep(Bytes& input, uint8_t kind, ByteView data) {
  // 300 bytes give the size bytes 44 and 1.
  input.insert(input.end(), {kind, static_cast<uint8_t>(data.size()), static_cast<uint8_t>(data.size() >> 8)});
  input.insert(input.end(), data.begin(), data.end());
}

}  // namespace tandemere::fuzz
