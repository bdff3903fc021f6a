#include "platform/runner/SimRunner.h"
#include "tests/client/TestClient.h"
#include "tests/fuzz/targets/FuzzTarget.h"
#include "tests/soak/RandomRequests.h"

namespace tandemere::fuzz {
namespace {

/// One host envelope into the real subscribers of a client that is in a space. The client lives on from input to input,
/// so that each meets whatever the earlier ones have opened; reproducing a finding may therefore take the whole corpus.
class EnvelopeTarget final : public FuzzTarget {
  static constexpr char kMap[] = "Home_Room";

  std::vector<Bytes> Seeds() override {
    testing_support::RandomRequests requests(client_, 1);
    requests.SetSpace(kMap);
    std::vector<Bytes> seeds;
    for (int round = 0; round < 3; ++round) {
      for (const int kind : requests.Kinds()) seeds.push_back(requests.Make(kind, "id"));
    }
    return seeds;
  }

  void Run(ByteView input) override {
    // An earlier input may have been a logout, or a join that led nowhere.
    if (!runner::SimRunner::Default()) {
      client_.Handshake();
      client_.Host.Deliver(client_.JoinRequest(kMap));
      client_.Engine.RunFor(0.5);
    }
    client_.Host.Deliver(Bytes(input.begin(), input.end()));
    client_.Engine.RunFrames();
    client_.Host.Clear();
  }

  testing_support::TestClient client_;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeEnvelopeTarget() { return std::make_unique<EnvelopeTarget>(); }

}  // namespace tandemere::fuzz
