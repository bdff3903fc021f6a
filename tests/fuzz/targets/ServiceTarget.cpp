#include <algorithm>

#include "platform/realtime/protocol/Messages.h"
#include "platform/realtime/protocol/Sealing.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/SeededNetwork.h"
#include "tests/fuzz/targets/FuzzTarget.h"
#include "tests/sessions/TestTokens.h"

namespace tandemere::fuzz {
namespace {

using namespace realtime;
using namespace std::chrono_literals;

/// Messages of four connections into a fresh service that checks tokens. A step's kind says who sends it and how much
/// time passes next. The highest kinds instead seal their bytes as the sender's token, with the challenge that the
/// service last sent it, as only a client that knows the service's public key can.
class ServiceTarget final : public FuzzTarget {
  static constexpr uint8_t kConnections = 4;
  static constexpr uint8_t kFirstSealing = 256 - 4 * kConnections;
  static constexpr char kTokenSecret[] = "a secret shared with the service";

 public:
  ServiceTarget() : key_(ServiceKey::Generate()) {
    config_.Keys = AuthenticationKeys{kTokenSecret, key_};
    config_.AppsRequiringToken = {"strict"};
  }

 private:
  std::vector<Bytes> Seeds() override {
    const Bytes data{1, 2, 3};
    Bytes input;
    for (uint8_t sender = 0; sender < 2; ++sender) {
      const std::string user(1, 'a' + sender);
      // The first signs in with a token, the second without one.
      AppendStep(input, sender + kConnections,
                 EncodeClientMessage(Hello{.AppId = "app", .UserId = user, .HasCredentials = sender == 0}));
      if (sender == 0) {
        const std::string token = testing_support::MakeToken(user, kTokenSecret);
        AppendStep(input, kFirstSealing + sender, Bytes(token.begin(), token.end()));
      }
      const std::vector<ClientMessage> messages = {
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
    // A token that is signed but says something else, and one for an app that requires it.
    for (const char* claims : {R"({"sub":"a","exp":1})", R"({"sub":"b","exp":99999999999})"}) {
      Bytes& seed = seeds.emplace_back();
      AppendStep(seed, 0, EncodeClientMessage(Hello{.AppId = "strict", .UserId = "a", .HasCredentials = true}));
      const std::string token = testing_support::SignToken(R"({"alg":"HS256","typ":"JWT"})", claims, kTokenSecret);
      AppendStep(seed, kFirstSealing, Bytes(token.begin(), token.end()));
    }
    return seeds;
  }

  void Run(ByteView input) override {
    SeededNetwork network(1);
    const auto service = RealtimeService::TryListen(network, config_);
    const auto transport = network.Open();
    std::array<PeerId, kConnections> connections;
    std::array<Bytes, kConnections> challenges;
    const auto pass = [&](Time time) {
      network.Advance(time);
      service->Update();
      network.Advance(0ms);  // Delivers what the service sent, such as a challenge.
      while (const auto event = transport->Poll()) {
        if (event->Type != TransportEvent::Kind::Received) continue;
        const ServiceMessage message = DecodeServiceMessage(event->Message);
        const auto* challenge = std::get_if<Challenge>(&message);
        const auto sender = std::ranges::find(connections, event->Peer);
        if (challenge && sender != connections.end()) challenges[sender - connections.begin()] = challenge->Nonce;
      }
    };
    for (PeerId& connection : connections) connection = transport->Connect(service->ListeningOn());
    pass(1ms);
    for (const Step& step : SplitSteps(input)) {
      const int sender = step.Kind % kConnections;
      Bytes message(step.Data.begin(), step.Data.end());
      if (step.Kind >= kFirstSealing) {
        const PostData post_data = {{kTokenEntry, std::string(message.begin(), message.end())}};
        message = EncodeClientMessage(SealedCredentials{*Seal(post_data, challenges[sender], key_.PublicText())});
      }
      transport->Send(connections[sender], message, Delivery::Reliable);
      pass(step.Kind >= kFirstSealing ? 1ms : 1ms + step.Kind / kConnections * 100ms);
    }
  }

  const ServiceKey key_;
  ServiceConfig config_;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeServiceTarget() { return std::make_unique<ServiceTarget>(); }

}  // namespace tandemere::fuzz
