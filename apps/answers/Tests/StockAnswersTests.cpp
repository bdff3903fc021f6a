/*
 * Lets the real client talk to StockAnswers, with the test carrying the envelopes between them.
 * Finish takes a task that the client has begun, lets Converse pass requests and answers back and
 * forth until the client is quiet, and then reads the result.
 */
#include <gmock/gmock.h>

#include "apps/answers/StockAnswers.h"
#include "client/KestryBridge/HostServices.h"
#include "client/KestryBridge/Tests/BridgeFixture.h"
#include "client/Session/FlatBuffers/SessionMessages.h"

namespace tandemere::host {
namespace {

using namespace client;

class StockAnswersTest : public testing_support::BridgeFixture {
 protected:
  /// Runs frames, answering each request, until the client asks nothing more.
  void Converse() {
    for (auto requests = host_.Envelopes(); !requests.empty(); requests = host_.Envelopes()) {
      // Cleared before the answers go in, so that what the client sends from here on is kept for
      // the next round. It also drops requests that get no answer, which would otherwise keep the
      // loop going.
      host_.Clear();
      for (const auto& request : requests) {
        if (const auto answer = answers_.AnswerTo(request)) host_.Deliver(*answer);
      }
      Frame();
    }
  }

  template <class T>
  T Finish(tasks::Task<T> task) {
    // Converse returns at once if no envelope waits, so this counts on the task having sent its
    // request already.
    Converse();
    return task.Result();
  }

  StockAnswers answers_{"secret"};
};

// The lookup before the save covers the empty album. No Store is set, so the picture comes back
// from memory.
TEST_F(StockAnswersTest, ThePhotoThatWasSavedComesBackAsTheLatest) {
  PhotosHelper& photos = container_.Resolve<PhotosHelper>();
  const ImageModel photo{{1, 2, 250}, MimeType::PNG};
  EXPECT_TRUE(Finish(photos.GetLatestImage({})).IsFailure());
  EXPECT_TRUE(Finish(photos.SaveImage(photo, {})).IsSuccess());
  const ImageModel latest = Finish(photos.GetLatestImage({})).Value();
  EXPECT_EQ(latest.ImageBytes, photo.ImageBytes);
  EXPECT_EQ(latest.MimeType, MimeType::PNG);
  EXPECT_TRUE(Finish(container_.Resolve<ShareHelper>().ShareImage(photo, "look", {})).IsSuccess());
}

TEST_F(StockAnswersTest, TokensPromptsAndExperimentsAreGrantedUntilAnswersAreOff) {
  const auto token = Finish(bridge_->SendRequestToNativeAsync<FBKestryTokenRequest, FBKestryTokenResponse>({}, {}));
  EXPECT_EQ(token.Token, "secret");
  const auto prompt = Finish(container_.Resolve<PermissionsManager>().RequestPhotosReadStoragePermission({}));
  EXPECT_EQ(prompt.Value(), PermissionState::GRANTED);
  ExperimentManager& experiments = container_.Resolve<ExperimentManager>();
  EXPECT_EQ(Finish(experiments.Variant("portals", {})).Value()->Value, "on");

  answers_.Enabled = false;
  const auto unanswered = experiments.Variant("portals", {});
  // Not Finish, which would ask an unfinished task for its result.
  Converse();
  EXPECT_FALSE(unanswered.IsDone());
}

}  // namespace
}  // namespace tandemere::host
