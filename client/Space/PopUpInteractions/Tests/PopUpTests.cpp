/*
 * Tests how pop-up targets are selected, by nearness or by a tap, and what is sent when the
 * selection changes. Most cases place NotedTarget objects around the local user, run a few frames
 * and compare the notes that the targets wrote; the cases with real players read the requests that
 * reached the host instead. Teardown also fails a test that leaves a logged failure behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Messages = std::vector<std::string>;

/// Writes down "+name" when it is shown and "-name" when it is hidden.
class NotedTarget final : public PopUpInteractable {
 public:
  static void Describe(Fields<NotedTarget>& fields) { fields.Inherit<PopUpInteractable>(); }

  void SendShowMessage() override { Notes->push_back("+" + Object().Name()); }
  void SendHideMessage() override { Notes->push_back("-" + Object().Name()); }
  bool IsValid() const override { return Valid; }

  Messages* Notes = nullptr;
  bool Valid = true;
};

class PopUpTest : public testing::Test, protected testing_support::TestClient {
 protected:
  void SetUp() override {
    Join("Clubs_Large");
    Introduce(kAccount);
    Engine.RunFor(1);
  }
  void TearDown() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  PopUpInteractionSystem& System() { return ResolveInMap<PopUpInteractionSystem>(); }
  Vec3 Local() { return Resolve<PlayerInstanceManager>().LocalPlayer()->Object().Position(); }

  /// Of radius 1, at that distance from the local user.
  NotedTarget& Target(const std::string& name, float distance) {
    NotedTarget& target = MapScene().AddObject(name).Add<NotedTarget>();
    // Must be set before the target can be selected, since both send methods write through this
    // pointer.
    target.Notes = &notes_;
    Move(target, distance);
    target.Register();
    return target;
  }
  // The offset is taken from where the local user stands at the time of the call; a target does
  // not follow them afterwards.
  void Move(NotedTarget& target, float distance) { target.Object().SetPosition(Local() + kUp * distance); }
  Messages Noted() {
    // Lets the selection settle first. The exchange then empties the notes, so each expectation
    // covers only what happened since the previous call.
    Engine.RunFrames(3);
    return std::exchange(notes_, {});
  }

  template <class Request>
  Messages Accounts() {
    Messages accounts;
    // Nothing is cleared here, unlike in Noted(): a later call returns the earlier accounts again,
    // in order.
    for (const auto& message : Host.Sent<Request>()) accounts.push_back(message.Payload.AccountId.ToString());
    return accounts;
  }

  Messages notes_;
  testing_support::LogCapture log_;
};

TEST_F(PopUpTest, TheNearestTargetIsSelectedUntilAnotherIsClearlyNearer) {
  NotedTarget& first = Target("first", 1.75f);
  EXPECT_THAT(Noted(), IsEmpty());
  Move(first, 1.4f);
  EXPECT_NEAR(PopUpInteractionSystem::CalculateScore(first, Local()), 0.5, 1e-4);
  EXPECT_THAT(Noted(), ElementsAre("+first"));

  // At 1.395 the second target is nearer than the first by only 0.005, which does not move the
  // selection. At 1.39 the lead is 0.01, and it does.
  NotedTarget& second = Target("second", 1.395f);
  EXPECT_THAT(Noted(), IsEmpty());
  Move(second, 1.39f);
  EXPECT_THAT(Noted(), ElementsAre("-first", "+second"));
  // An invalid target loses its selection although it has not moved, and the first, still at 1.4,
  // takes over.
  second.Valid = false;
  EXPECT_THAT(Noted(), ElementsAre("-second", "+first"));
  Move(first, 1.75f);
  EXPECT_THAT(Noted(), ElementsAre("-first"));

  // Both stand within their radius of 1, and the one registered later wins although it is farther
  // away. No frame runs between the two calls, so "early" is never shown.
  Target("early", 0);
  Target("late", 0.5f);
  EXPECT_THAT(Noted(), ElementsAre("+late"));
}

TEST_F(PopUpTest, ATappedTargetStaysSelectedUntilItIsDeselected) {
  NotedTarget& far = Target("far", 20);
  Target("near", 0);
  EXPECT_THAT(Noted(), ElementsAre("+near"));
  // The current selection came from nearness, not from a tap, so there is nothing to undo.
  System().ManualDeselect();
  EXPECT_THAT(Noted(), IsEmpty());

  System().ManualSelect(far);
  // Selecting the same target again repeats its show message without hiding it first, hence the
  // two "+far" entries.
  System().ManualSelect(far);
  EXPECT_THAT(Noted(), ElementsAre("-near", "+far", "+far"));
  System().ManualDeselect();
  EXPECT_THAT(Noted(), ElementsAre("-far", "+near"));

  far.Deregister();
  System().ManualSelect(far);
  EXPECT_THAT(Noted(), IsEmpty());
  EXPECT_THAT(log_.Failures(), ElementsAre(testing::HasSubstr("unregistered PopUpInteractable 'far'")));
  // The failure was expected; left in the log, it would fail TearDown().
  log_.Clear();
}

TEST_F(PopUpTest, ADestroyedTargetGivesUpItsSelectionSilently) {
  NotedTarget& tapped = Target("tapped", 20);
  Target("near", 0);
  System().ManualSelect(tapped);
  tapped.Object().Destroy();
  // There is no "-tapped", as a destroyed target is sent no hide message. There is no "-near"
  // either, because no frame had run to select it before the tap.
  EXPECT_THAT(Noted(), ElementsAre("+tapped", "+near"));
  EXPECT_FALSE(System().IsCurrentPopUpManuallySelected());
}

TEST_F(PopUpTest, ATappedPlayersProfileHidesWhenTheyLeave) {
  Introduce("bo");
  testing_support::TestDevice& bo = AddPeer("bo", Vec3(3.5f, 0, 6.5f));
  Engine.RunFor(1);
  System().ManualSelect(Resolve<PlayerInstanceManager>().Find("bo")->Object().Require<PopUpInteractable>());
  Target("near", 0);
  // The tapped player keeps the selection even with a target at distance 0.
  EXPECT_THAT(Noted(), IsEmpty());

  bo.Game().SendCommand(sim::LeaveCmd());
  Engine.RunFor(3);
  EXPECT_THAT(Accounts<FBHideUserProfileRequest>(), ElementsAre("bo"));
  EXPECT_THAT(Noted(), ElementsAre("+near"));
}

TEST_F(PopUpTest, NothingIsSelectedDuringOnboardingEvenInASpaceJoinedMeanwhile) {
  Host.Deliver(onboarding::v2::FBShowOnboardingRequest{});
  Engine.RunFor(1);
  // Even a tap selects nothing while onboarding is showing.
  System().ManualSelect(Target("before", 0));
  EXPECT_THAT(Noted(), IsEmpty());

  Join("Forest_Large");
  Introduce(kAccount);
  // The new space brings a new map scene, so a fresh target is needed; onboarding still holds the
  // selection back there.
  System().ManualSelect(Target("near", 0));
  EXPECT_THAT(Noted(), IsEmpty());
  Host.Deliver(onboarding::v2::FBHideOnboardingRequest{});
  Engine.RunFor(1);
  EXPECT_THAT(Noted(), ElementsAre("+near"));
}

TEST_F(PopUpTest, AProfileShowsWhileItsPlayerIsNearAndInTheSpace) {
  Introduce("bo");
  testing_support::TestDevice& bo = AddPeer("bo", Local() + kRight);
  Engine.RunFor(3);
  EXPECT_THAT(Accounts<FBShowUserProfileRequest>(), ElementsAre("bo"));
  bo.Input = sim::Input{.Direction = {1, 0}}.ToByteArray();
  Engine.RunFor(1);
  EXPECT_THAT(Accounts<FBHideUserProfileRequest>(), ElementsAre("bo"));

  // The instance of someone who leaves goes back to the pool where it stood.
  Console("spawn.set-tuvlet cy");
  Engine.RunFor(2);
  Console("spawn.delete-tuvlets");
  Engine.RunFor(3);
  // A third show here would mean that the pooled instance, still close to the user, had been
  // offered again.
  EXPECT_THAT(Accounts<FBShowUserProfileRequest>(), ElementsAre("bo", "cy"));
  EXPECT_THAT(Accounts<FBHideUserProfileRequest>(), ElementsAre("bo", "cy"));
}

}  // namespace
}  // namespace tandemere::client
