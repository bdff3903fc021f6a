#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>

#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/LogSystem.h"
#include "platform/engine/input/InputState.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"
#include "tests/soak/RandomRequests.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using namespace testing_support;

constexpr int kJoin = 11;
constexpr int kParticipantsChanged = 13;
constexpr int kErrorResponse = 32;
constexpr int kShowOnboarding = 55;
constexpr int kDesync = 66;
constexpr int kShowOnboardingV2 = 121;

/// What a script like this one provokes.
constexpr std::array kExpectedErrors = {
    "[PlayerDataParams ValidateStringParam] value == IsNullOrEmpty",  // An empty display name.
    "The client draws nothing, so it cannot picture an avatar",       // A snapshot, answered with an error.
};

constexpr std::array kMaps = {"Clubs_Large", "Forest_Large", "Fishing_Large", "Hexagon_Small",
                              "TD2Template", "ZombieTag",    "Home_Room"};
constexpr std::array kOtherScenes = {"Entrypoint", "OnboardingV2", "Tuvlet Builder", "PhotoStudio", "Onboarding"};

/// Whether nothing in the client hears a request while that map, or no settled map, is open; or whether it is never
/// answered at all.
bool MayGoUnanswered(int kind, std::string_view map) {
  const auto is_any = [kind](std::initializer_list<int> kinds) { return std::ranges::count(kinds, kind) > 0; };
  if (is_any({80, 82, 84})) return map != "Clubs_Large" && map != "Home_Room";
  if (is_any({86, 92, 94, 96, 98})) return map.empty() || map == "TD2Template" || map == "ZombieTag";
  return kind == 131;
}

/// What happened in one run.
struct Tally {
  int Requests = 0;
  int Touches = 0;
  int Joins = 0;
  int PeerJoins = 0;
  int PeerLeaves = 0;
  int Logouts = 0;
  int Restarts = 0;
  int Desyncs = 0;
};

/// A seeded run of the whole client: random requests, fingers, changes of space, players who come and go, logouts and
/// restarts of the service.
class SoakRun : public ::testing::Test {
 protected:
  explicit SoakRun(uint32_t seed) : random_(seed), requests_(*client_, seed) {}

  int Roll(int sides) { return static_cast<int>(random_() % sides); }
  std::string NextId() { return Format("request-{0}", asked_.size()); }

  /// Expects an answer, unless nothing hears the request now.
  void Expect(int kind, const std::string& id) {
    asked_[id] = {.Kind = kind, .Optional = MayGoUnanswered(kind, map_)};
    ++tally_.Requests;
  }

  void Send(int kind, const std::vector<uint8_t>& envelope, const std::string& id) {
    Expect(kind, id);
    client_->Host.Deliver(envelope);
  }

  template <MessageModel Model>
  void Send(const Model& model) {
    const std::string id = NextId();
    Send(static_cast<int>(Model::kPayload),
         MessageEnvelope::Write(Model::kPayload, MessageType::Request, TableWriter::FillFrom(model), id), id);
  }

  void SendRandomRequest() {
    const int kind = RandomRequests::Kinds()[Roll(static_cast<int>(RandomRequests::Kinds().size()))];
    const std::string id = NextId();
    if (kind != kJoin) Send(kind, requests_.Make(kind, id), id);
  }

  void Play(int steps) {
    for (int step = 0; step < steps; ++step) {
      Roll(2) == 0 ? SendRandomRequest() : MoveAFinger();
      if (!peers_.empty() && Roll(60) == 0) ComeOrGo(*peers_[Roll(static_cast<int>(peers_.size()))]);
      client_->Engine.RunFrames(1 + Roll(6), 1. / 30);
      for (const Scene* scene : client_->Engine->GetScenes().Open()) scenes_seen_.insert(scene->Name());
    }
  }

  void ComeOrGo(TestDevice& peer) {
    if (peer.IsPlaying()) {
      peer.Leave();
      away_.insert(&peer);
      ++tally_.PeerLeaves;
    } else {
      peer.Join();
      away_.erase(&peer);
      ++tally_.PeerJoins;
    }
  }

  void Join(const FBJoinSpaceRequest& join) {
    const std::string id = NextId();
    Send(kJoin, MessageEnvelope::Write(join.kPayload, MessageType::Request, TableWriter::FillFrom(join), id), id);
    ++tally_.Joins;
  }

  /// Joins that overtake each other at any stage, amid everything else. Now and then the host asks again for the
  /// space it asked for last, at once or later.
  void ChangeOnesMind() {
    map_.clear();
    FBJoinSpaceRequest join = client_->JoinRequest(kMaps[0]);
    for (int attempt = 0; attempt < 12; ++attempt) {
      if (attempt == 0 || Roll(4) != 0) {
        join = client_->JoinRequest(kMaps[Roll(kMaps.size())]);
        join.InstanceId = Format("space-{0}", asked_.size());
      }
      Join(join);
      if (Roll(4) == 0) Join(join);
      Play(Roll(5));
    }
  }

  void MoveAFinger() {
    const int finger = Roll(2);
    const Vec2 pixel(Roll(540), Roll(960));
    const TouchAction action = !down_[finger] ? TouchAction::Down : Roll(2) == 0 ? TouchAction::Move : TouchAction::Up;
    if (action != TouchAction::Up) fingers_[finger] = pixel;
    client_->Resolve<InputState>().InjectTouch(finger, action, fingers_[finger]);
    down_[finger] = action != TouchAction::Up;
    ++tally_.Touches;
  }

  /// Too rare a party to leave to chance.
  void EnterThePhotoBooth(const FBID& space) {
    FBBreakoutPartiesChangedRequest change;
    change.Added.push_back({.PartyId = "picnic",
                            .SpaceInstanceId = space,
                            .ParticipantIds = {TestClient::kAccount, "bo"},
                            .Game = std::nullopt,
                            .Activity = FBActivity(FBPhotoboothActivityDetails())});
    Send(change);
    client_->Engine.RunFor(3);
  }

  void Introduce(const std::string& account) {
    const std::string id = NextId();
    Expect(kParticipantsChanged, id);
    client_->Introduce(account, id);
  }

  /// Enters a space with two other players, plays there, and leaves it in one of three ways, or has the service
  /// restart meanwhile.
  void Visit(const std::string& map, int visit) {
    FBJoinSpaceRequest join = client_->JoinRequest(map);
    join.InstanceId = Format("visit-{0}", visit);
    join.Type = map == "Home_Room" ? SpaceType::Home : SpaceType::Open;
    requests_.SetSpace(join.InstanceId.ToString());
    const std::string id = NextId();
    Expect(kJoin, id);
    client_->Join(join, id);
    ++tally_.Joins;
    Introduce(TestClient::kAccount);
    for (const char* peer : {"bo", "cy"}) {
      Introduce(peer);
      peers_.push_back(&client_->AddPeer(peer));
      ++tally_.PeerJoins;
    }
    map_ = map;
    if (map == "Clubs_Large") EnterThePhotoBooth(join.InstanceId);
    if (visit % 3 == 0) {
      // With everyone inside, who must find their way back by themselves.
      const int steps = Roll(150);
      Play(steps);
      // A game that can't start for want of a service is rightly logged as an error, so nobody is on their way in.
      EXPECT_TRUE(client_->RunUntil([this] {
        return std::ranges::all_of(peers_,
                                   [this](TestDevice* peer) { return away_.contains(peer) || peer->IsPlaying(); });
      }));
      RestartTheService();
      // The client may leave its map's scene while it joins again.
      map_.clear();
      Play(150 - steps);
      const auto is_back = [this] { return client_->Resolve<realtime::RealtimeClient>().CurrentRoom() != nullptr; };
      client_->Engine.RunFor(1);
      EXPECT_TRUE(client_->RunUntil(is_back, 30)) << "The client didn't join its space again.";
    } else {
      Play(150);
    }
    EndVisit(visit);
  }

  void RestartTheService() {
    client_->StartService();
    ++tally_.Restarts;
  }

  void EndVisit(int visit) {
    for (TestDevice* peer : peers_) {
      if (peer->IsPlaying()) ++tally_.PeerLeaves;
      peer->Leave();
      everyone_.push_back(peer);
    }
    peers_.clear();
    away_.clear();
    if (visit % 3 == 1) {
      RestartTheService();
      client_->Engine.RunFor(3);
    } else if (visit % 3 == 2) {
      client_->Host.Deliver(FBLogoutEvent());
      client_->Engine.RunFor(1);
      ++tally_.Logouts;
    }
  }

  /// Onboarding requests wait for their view, which only a show of that onboarding brings.
  void ShowBothOnboardings() {
    for (const int kind : {kShowOnboarding, kShowOnboardingV2}) {
      const std::string id = NextId();
      Send(kind, requests_.Make(kind, id), id);
    }
    client_->Engine.RunFor(10);
  }

  /// Every expected request is answered once, with its own kind of answer or an error.
  void ExpectOneAnswerEach() {
    std::map<std::string, int> answers;
    for (const std::vector<uint8_t>& bytes : client_->Host.Envelopes()) {
      const MessageEnvelope envelope(bytes);
      const int kind = static_cast<int>(envelope.PayloadType());
      const std::string id = envelope.AssociatedRequestId().value().ToString();
      if (!asked_.contains(id)) continue;
      ++answers[id];
      EXPECT_TRUE(kind == asked_[id].Kind + 1 || kind == kErrorResponse)
          << "kind " << asked_[id].Kind << " answered with " << kind;
    }
    for (const auto& [id, question] : asked_) {
      EXPECT_LE(answers[id], 1) << "kind " << question.Kind;
      if (answers[id] == 0 && !question.Optional)
        ADD_FAILURE() << "unanswered kind " << question.Kind << " (" << id << ")";
    }
  }

  /// The service tells every player whose checksum differs from the others', and the client tells the host.
  void ExpectNoDesync() {
    tally_.Desyncs = 0;
    for (const std::vector<uint8_t>& bytes : client_->Host.Envelopes()) {
      if (static_cast<int>(MessageEnvelope(bytes).PayloadType()) == kDesync) ++tally_.Desyncs;
    }
    for (const TestDevice* peer : everyone_) tally_.Desyncs += static_cast<int>(peer->ChecksumErrors.size());
    EXPECT_EQ(tally_.Desyncs, 0) << "desyncs";
  }

  void ExpectNoUnprovokedError() {
    for (const std::string& line : log_.Failures()) {
      const auto is_in_line = [&](const char* text) { return line.find(text) != std::string::npos; };
      EXPECT_TRUE(std::ranges::any_of(kExpectedErrors, is_in_line)) << "unexpected: " << line;
    }
  }

  LogCapture log_;
  std::optional<TestClient> client_{std::in_place};
  std::mt19937 random_;
  RandomRequests requests_;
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
  /// In the present space, and those of them who left it.
  std::vector<TestDevice*> peers_;
  std::set<TestDevice*> away_;
  /// All that have played.
  std::vector<TestDevice*> everyone_;
  Tally tally_;
};

class Soak : public SoakRun, public ::testing::WithParamInterface<int> {
 protected:
  Soak() : SoakRun(static_cast<uint32_t>(GetParam())) {}
};

TEST_P(Soak, EveryRequestIsAnsweredOnceAndNothingGoesWrong) {
  const auto start = std::chrono::steady_clock::now();
  auto maps = kMaps;
  std::ranges::shuffle(maps, random_);
  // Not left to chance, because the editor's scene doesn't open while the second onboarding does its job.
  Send(FBShowAvatarEditorRequest{});
  for (size_t visit = 0; visit < maps.size(); ++visit) Visit(maps[visit], static_cast<int>(visit));
  ChangeOnesMind();
  client_->Engine.RunFor(20);
  ShowBothOnboardings();

  ExpectOneAnswerEach();
  ExpectNoDesync();
  std::vector<std::string> scenes(kMaps.begin(), kMaps.end());
  scenes.insert(scenes.end(), kOtherScenes.begin(), kOtherScenes.end());
  EXPECT_THAT(scenes_seen_, ::testing::IsSupersetOf(scenes));
  // Whatever goes wrong while the client shuts down counts too.
  everyone_.clear();
  client_.reset();
  ExpectNoUnprovokedError();

  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << Format(
      "Seed {0}: {1} requests, {2} touches, {3} joins, {4} players joined and {5} left, {6} logouts, "
      "{7} restarts of the service, {8} desyncs, {9} s\n",
      GetParam(), tally_.Requests, tally_.Touches, tally_.Joins, tally_.PeerJoins, tally_.PeerLeaves, tally_.Logouts,
      tally_.Restarts, tally_.Desyncs, FormatFixed(seconds, 1));
  for (const int count :
       {tally_.Touches, tally_.Joins, tally_.PeerJoins, tally_.PeerLeaves, tally_.Logouts, tally_.Restarts}) {
    EXPECT_GT(count, 0);
  }
}

/// TD_SOAK_RUNS=100 makes it a long soak; GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX share it between processes.
int Runs() {
  const char* runs = std::getenv("TD_SOAK_RUNS");
  return runs ? std::atoi(runs) : 2;
}

INSTANTIATE_TEST_SUITE_P(Seed, Soak, ::testing::Range(1, Runs() + 1));

/// The soak's own checks must be able to fail.
class SoakChecks : public SoakRun {
 protected:
  SoakChecks() : SoakRun(1) {}
};

TEST_F(SoakChecks, FailOnADesyncOfTheClientOrItsPeers) {
  client_->Join("Forest_Large");
  for (const char* peer : {"bo", "cy"}) everyone_.push_back(&client_->AddPeer(peer));
  client_->Console("session.force-desync");
  client_->Engine.RunFor(5);

  EXPECT_NONFATAL_FAILURE(ExpectNoDesync(), "desyncs");
  EXPECT_THAT(client_->Host.Sent<FBSpaceDesyncEvent>(), ::testing::Not(::testing::IsEmpty()));
  for (const TestDevice* peer : everyone_) EXPECT_THAT(peer->ChecksumErrors, ::testing::Not(::testing::IsEmpty()));
}

TEST_F(SoakChecks, LeaveNoJoinUnansweredNotEvenARepeat) {
  client_->Handshake();
  FBJoinSpaceRequest join = client_->JoinRequest("Forest_Large");
  Join(join);
  Join(join);
  client_->Engine.RunFor(10);
  ExpectOneAnswerEach();

  asked_["never"] = {.Kind = kJoin, .Optional = false};
  EXPECT_NONFATAL_FAILURE(ExpectOneAnswerEach(), "unanswered kind 11 (never)");
}

}  // namespace
}  // namespace tandemere::client
