#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"
#include "client/Shell/Net/Sim/Runtime/SimSessionManager.h"
#include "client/Space/PartyCache/FlatBuffers/PartyMessages.h"
#include "platform/engine/input/InputState.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"
#include "tests/soak/RandomRequests.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using namespace testing_support;

constexpr int kJoin = 11;
constexpr int kErrorResponse = 32;
constexpr int kDesync = 66;

/// What a script like this one provokes.
constexpr std::array kExpectedErrors = {
    "value == IsNullOrEmpty",  // An empty display name.
};

constexpr std::array kMaps = {"Clubs_Large", "Forest_Large", "Fishing_Large", "Hexagon_Small",
                              "TD2Template", "ZombieTag",    "Home_Room"};

/// Whether a request needs no answer while that map, or no settled map, is open.
bool MayGoUnanswered(int kind, std::string_view map) {
  const auto is_any = [kind](std::initializer_list<int> kinds) { return std::ranges::count(kinds, kind) > 0; };
  if (is_any({80, 82, 84})) return map != "Clubs_Large" && map != "Home_Room";
  if (is_any({86, 92, 94, 96, 98})) return map.empty() || map == "TD2Template" || map == "ZombieTag";
  // The first is never answered; the others wait for an onboarding view that may never be shown.
  return is_any({131, 18, 20, 22, 127, 129});
}

/// A seeded run of the whole client: random requests, fingers, changes of space, logouts and restarts of the service.
class Soak : public ::testing::TestWithParam<int> {
 protected:
  int Roll(int sides) { return static_cast<int>(random_() % sides); }

  void Send(int kind, const std::vector<uint8_t>& envelope, const std::string& id) {
    asked_[id] = {kind, MayGoUnanswered(kind, map_)};
    client_.Host.Deliver(envelope);
  }

  void SendRandomRequest() {
    const int kind = RandomRequests::Kinds()[Roll(static_cast<int>(RandomRequests::Kinds().size()))];
    const std::string id = Format("request-{0}", asked_.size());
    if (kind != kJoin) Send(kind, requests_.Make(kind, id), id);
  }

  void Play(int steps) {
    for (int step = 0; step < steps; ++step) {
      Roll(2) == 0 ? SendRandomRequest() : MoveAFinger();
      client_.Engine.RunFrames(1 + Roll(6), 1. / 30);
      for (const Scene* scene : client_.Engine->GetScenes().Open()) scenes_seen_.insert(scene->Name());
    }
  }

  /// Joins that overtake each other at any stage, amid everything else.
  void ChangeOnesMind() {
    map_.clear();
    for (int attempt = 0; attempt < 12; ++attempt) {
      FBJoinSpaceRequest join = client_.JoinRequest(kMaps[Roll(kMaps.size())]);
      const std::string id = Format("request-{0}", asked_.size());
      join.InstanceId = id;
      Send(kJoin, MessageEnvelope::Write(join.kPayload, MessageType::Request, TableWriter::FillFrom(join), id), id);
      Play(Roll(5));
    }
  }

  void MoveAFinger() {
    const int finger = Roll(2);
    const Vec2 pixel(Roll(540), Roll(960));
    const TouchAction action = !down_[finger] ? TouchAction::Down : Roll(2) == 0 ? TouchAction::Move : TouchAction::Up;
    if (action != TouchAction::Up) fingers_[finger] = pixel;
    client_.Resolve<InputState>().InjectTouch(finger, action, fingers_[finger]);
    down_[finger] = action != TouchAction::Up;
  }

  /// Too rare a party to leave to chance.
  void EnterThePhotoBooth(const FBID& space) {
    FBBreakoutPartiesChangedRequest change;
    change.Added.push_back({.PartyId = "picnic",
                            .SpaceInstanceId = space,
                            .ParticipantIds = {TestClient::kAccount, "bo"},
                            .Game = std::nullopt,
                            .Activity = FBActivity(FBPhotoboothActivityDetails())});
    client_.Host.Deliver(change);
    client_.Engine.RunFor(3);
  }

  void Visit(const std::string& map, int visit) {
    FBJoinSpaceRequest join = client_.JoinRequest(map);
    join.InstanceId = Format("space-{0}", visit);
    join.Type = map == "Home_Room" ? SpaceType::Home : SpaceType::Open;
    requests_.SetSpace(join.InstanceId.ToString());
    client_.Join(join);
    client_.Introduce(TestClient::kAccount);
    std::vector<TestDevice*> peers;
    for (const char* peer : {"bo", "cy"}) {
      client_.Introduce(peer);
      peers.push_back(&client_.AddPeer(peer));
    }
    map_ = map;
    if (map == "Clubs_Large") EnterThePhotoBooth(join.InstanceId);
    Play(150);
    for (TestDevice* peer : peers) peer->Leave();
    if (visit % 3 == 1) {
      client_.StartService();
      client_.Engine.RunFor(3);
    } else if (visit % 3 == 2) {
      client_.Host.Deliver(FBLogoutEvent());
      client_.Engine.RunFor(1);
    }
  }

  void ExpectOneAnswerEach() {
    std::map<std::string, int> answers;
    for (const std::vector<uint8_t>& bytes : client_.Host.Envelopes()) {
      const MessageEnvelope envelope(bytes);
      const int kind = static_cast<int>(envelope.PayloadType());
      EXPECT_NE(kind, kDesync);
      const std::string id = envelope.AssociatedRequestId().value().ToString();
      if (asked_.contains(id) && (kind == asked_[id].Kind + 1 || kind == kErrorResponse)) ++answers[id];
    }
    for (const auto& [id, question] : asked_) {
      EXPECT_LE(answers[id], 1) << "kind " << question.Kind;
      EXPECT_TRUE(answers[id] > 0 || question.Optional) << "unanswered kind " << question.Kind;
    }
  }

  LogCapture log_;
  TestClient client_;
  std::mt19937 random_{static_cast<uint32_t>(GetParam())};
  RandomRequests requests_{client_, static_cast<uint32_t>(GetParam())};
  struct Question {
    int Kind;
    bool Optional;
  };
  std::map<std::string, Question> asked_;
  /// Empty while joins come and go.
  std::string map_;
  std::set<std::string> scenes_seen_;
  std::array<bool, 2> down_{};
  std::array<Vec2, 2> fingers_{};
};

TEST_P(Soak, EveryRequestIsAnsweredOnceAndNothingGoesWrong) {
  auto maps = kMaps;
  std::ranges::shuffle(maps, random_);
  // Not left to chance, because the editor's scene doesn't open while the second onboarding does its job.
  client_.Host.Deliver(FBShowAvatarEditorRequest{});
  for (size_t visit = 0; visit < maps.size(); ++visit) Visit(maps[visit], static_cast<int>(visit));
  ChangeOnesMind();
  client_.Engine.RunFor(20);

  ExpectOneAnswerEach();
  EXPECT_THAT(scenes_seen_, ::testing::IsSupersetOf({"Tuvlet Builder", "Onboarding", "OnboardingV2", "PhotoStudio"}));
  for (const std::string& line : log_.Failures()) {
    const auto is_in_line = [&](const char* text) { return line.find(text) != std::string::npos; };
    EXPECT_TRUE(std::ranges::any_of(kExpectedErrors, is_in_line)) << "unexpected: " << line;
  }
}

/// TD_SOAK_RUNS=100 makes it a long soak.
int Runs() {
  const char* runs = std::getenv("TD_SOAK_RUNS");
  return runs ? std::atoi(runs) : 2;
}

INSTANTIATE_TEST_SUITE_P(Seed, Soak, ::testing::Range(1, Runs() + 1));

}  // namespace
}  // namespace tandemere::client
