#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tandemere::fuzz {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// One door through which outside bytes come in. Whatever they are, `Run` must neither crash, hang nor throw.
class FuzzTarget {
 public:
  virtual ~FuzzTarget() = default;

  /// Well-formed inputs to start from. They are made by the code that writes the real thing, so they never go stale.
  virtual std::vector<Bytes> Seeds() = 0;
  virtual void Run(ByteView input) = 0;
};

std::span<const std::string_view> TargetNames();
/// Throws for a name that isn't listed.
std::unique_ptr<FuzzTarget> MakeTarget(std::string_view name);

/// An input is a series of steps, each a byte whose meaning the target chooses and up to 65,535 more.
struct Step {
  uint8_t Kind = 0;
  ByteView Data;
};

std::vector<Step> SplitSteps(ByteView input);
void AppendStep(Bytes& input, uint8_t kind, ByteView data);

// For MakeTarget.
std::unique_ptr<FuzzTarget> MakeEnvelopeTarget();
std::unique_ptr<FuzzTarget> MakePeerTarget();
std::unique_ptr<FuzzTarget> MakeServiceTarget();
std::unique_ptr<FuzzTarget> MakeSnapshotTarget();
std::unique_ptr<FuzzTarget> MakeUdpTarget();

}  // namespace tandemere::fuzz
