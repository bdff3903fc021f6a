#include "platform/realtime/protocol/Messages.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/SeededNetwork.h"
#include "tests/fuzz/targets/FuzzTarget.h"

namespace tandemere::fuzz {
namespace {

using namespace realtime;
using namespace std::chrono_literals;

/// Messages of four connections into a fresh service. A step's kind says who sends it and how much time passes next.
class ServiceTarget final : public FuzzTarget {
  static constexpr uint8_t kConnections = 4;

  std::vector<Bytes> Seeds() override {
    const Bytes data{1, 2, 3};
    Bytes input;
    for (uint8_t sender = 0; sender < 2; ++sender) {
      const std::vector<ClientMessage> messages = {
          Hello{.AppId = "app", .UserId = std::string(1, 'a' + sender)},
          Ping{},
          JoinRoom{.Name = "room"},
          StartGame{data},
          InputSamples{1, {{5, PackedInput(data)}, {6, PackedInput()}}},
          PlayerCommand{{7, data}},
          PlayerRecord{{7, data}},
      };
      for (const ClientMessage& message : messages)
        AppendStep(input, sender + kConnections, EncodeClientMessage(message));
    }
    std::vector<Bytes> seeds;
    const std::vector<ClientMessage> endings = {Snapshot{50, data}, SnapshotRefused{}, ChecksumReport{60, 1},
                                                LeaveRoom{}, Goodbye{}};
    for (const ClientMessage& ending : endings)
      AppendStep(seeds.emplace_back(input), 3 * kConnections, EncodeClientMessage(ending));
    return seeds;
  }

  void Run(ByteView input) override {
    SeededNetwork network(1);
    const auto service = RealtimeService::TryListen(network, {});
    const auto transport = network.Open();
    const auto pass = [&](Time time) {
      network.Advance(time);
      service->Update();
      while (transport->Poll()) {
      }
    };
    std::array<PeerId, kConnections> connections;
    for (PeerId& connection : connections) connection = transport->Connect(service->ListeningOn());
    pass(1ms);
    for (const Step& step : SplitSteps(input)) {
      transport->Send(connections[step.Kind % kConnections], step.Data, Delivery::Reliable);
      pass(1ms + step.Kind / kConnections * 100ms);
    }
  }
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeServiceTarget() { return std::make_unique<ServiceTarget>(); }

}  // namespace tandemere::fuzz
