/*
 * Drives coroutine tasks with a hand-moved clock and checks when, in what order and with what
 * result they go on. Tasks append to `notes_` as they resume, so one list shows order, time-outs
 * and cancellations together. `Start` runs a task up to its first wait; after that it moves on
 * only through `Frame`, a cancellation or a completion.
 */
#include <gmock/gmock.h>

#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"
#include "tests/support/LogCapture.h"

namespace tandemere::tasks {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Tasks : public ::testing::Test {
 protected:
  // Time moves before the phases run, so a wait sees the new frame's clock when it is polled.
  void Frame(double seconds = 0.1) {
    real_.Advance(seconds);
    clocks_.BeginFrame();
    for (const Phase phase : {Phase::Update, Phase::PreLate, Phase::Late, Phase::PostLate}) scheduler_.Run(phase);
  }

  Task<> Note(std::string name, Wait wait) {
    try {
      const bool completed = co_await wait;
      notes_.push_back(completed ? name : name + " gave up");
    } catch (const core::CancelledError&) {
      notes_.push_back(name + " cancelled");
    }
  }

  // The order matters: the clocks read `real_` and the scheduler reads the clocks. `scope_` comes
  // last so that it is destroyed first, while all that its tasks use still exists.
  core::ManualClock real_;
  core::Clocks clocks_{real_};
  Scheduler scheduler_{clocks_};
  std::vector<std::string> notes_;
  TaskScope scope_;
};

TEST_F(Tasks, ResumeInPhaseOrderThenInTheOrderTheyBegan) {
  scope_.Start(Note("post-late", NextFrame().At(Phase::PostLate)));
  scope_.Start(Note("first", NextFrame()));
  scope_.Start(Note("pre-late", Yield(Phase::PreLate)));
  scope_.Start(Note("second", NextFrame()));
  EXPECT_THAT(notes_, IsEmpty());
  Frame();
  EXPECT_THAT(notes_, ElementsAre("first", "second", "pre-late", "post-late"));
  EXPECT_TRUE(scope_.Empty());
}

TEST_F(Tasks, DelaysAndTimeOutsFollowTheirClock) {
  clocks_.TimeScale = 0.5f;
  // At half speed a frame adds 0.05 s of scaled time, so 0.2 s takes four frames. The real delay
  // takes two and the unscaled time-out of 0.3 s takes three.
  scope_.Start(Note("scaled", Delay(0.2)));
  scope_.Start(Note("real", Delay(0.2).In(core::ClockKind::Real)));
  scope_.Start(Note("never", WaitUntil([] { return false; }).AtMost(0.3).In(core::ClockKind::Unscaled)));
  for (size_t expected : {0, 1, 2, 3}) {
    Frame();
    EXPECT_EQ(notes_.size(), expected);
  }
  EXPECT_THAT(notes_, ElementsAre("real", "never gave up", "scaled"));
}

TEST_F(Tasks, CancellationBeatsATrueCondition) {
  CancellationSource source;
  const CancellationToken token = source.Token();
  // No frame runs in this test, so the true condition is never tested and each note comes straight
  // from the cancellation.
  scope_.Start(Note("throwing", WaitUntil([] { return true; }, token)));
  scope_.Start(Note("quiet", Delay(5, token).OrCancelled()));
  source.Cancel();
  scope_.Start(Note("late", NextFrame(token)));
  EXPECT_THAT(notes_, ElementsAre("throwing cancelled", "quiet gave up", "late cancelled"));
}

TEST_F(Tasks, CancelAfterEndsAWaitOnACompletionButNotItsOtherAwaiters) {
  const Completion<int> answer;
  CancellationSource impatient;
  // The limit falls between the first frame, at 0.1 s, and the second, at 0.2 s.
  impatient.CancelAfter(0.15);
  auto first = OrCancelled(answer.Wait(impatient.Token()));
  auto second = answer.Wait();
  auto third = answer.Wait();
  Frame();
  EXPECT_FALSE(first.IsDone());
  Frame();
  EXPECT_EQ(first.Result(), std::nullopt);
  EXPECT_TRUE(answer.Complete(7));
  EXPECT_FALSE(answer.Complete(8));
  EXPECT_EQ(second.Result(), 7);
  EXPECT_EQ(third.Result(), 7);
}

Task<int> FailLater() {
  // Suspending first makes the exception start in a resumed coroutine, after `Detach` has
  // returned.
  co_await NextFrame();
  throw core::ArgumentError("no");
}

Task<int> Twice(Task<int> inner) { co_return 2 * co_await inner; }

TEST_F(Tasks, AFailureTravelsUpTheChainAndIsLoggedOnceAtItsEnd) {
  const testing_support::LogCapture log;
  Detach(Twice(Twice(FailLater())));
  Frame();
  EXPECT_THAT(log.Failures(), ElementsAre("ArgumentError: no"));
}

Task<> StopFromInside(TaskScope& scope, std::vector<std::string>& notes) {
  co_await NextFrame();
  scope.StopAll();
  notes.push_back("runs on to its next wait");
  co_await NextFrame();
  notes.push_back("inner resumed");
}

Task<> Outer(TaskScope& scope, std::vector<std::string>& notes) {
  co_await StopFromInside(scope, notes);
  notes.push_back("outer resumed");
}

TEST_F(Tasks, CanBeStoppedOneByOneOrFromInsideTheirOwnCallChain) {
  scope_.Stop(scope_.Start(Note("stopped", NextFrame())));
  scope_.Start(Outer(scope_, notes_));
  // This wait sits behind the outer task's in the same phase list, so it is stopped while that
  // list is being run. A stopped task gets no CancelledError, hence no "cancelled" note.
  scope_.Start(Note("sibling", NextFrame()));
  Frame();
  Frame();
  EXPECT_THAT(notes_, ElementsAre("runs on to its next wait"));
  EXPECT_TRUE(scope_.Empty());
}

}  // namespace
}  // namespace tandemere::tasks
