/*
 * Plays the host's side of the services for photos, sharing, experiments and analytics. A test
 * starts a task, and `Answer` then checks the request that the task has sent, replies to it in
 * JSON and runs a frame, in which the task goes on to its next request or to its result. The calls
 * to `Answer` thus spell out the expected dialogue in order, and a request that is skipped, added
 * or of another kind makes the test fail.
 */
#include <gmock/gmock.h>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/HostServices.h"
#include "client/KestryBridge/Tests/BridgeFixture.h"
#include "schemas/EnvelopeJson.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HostServiceTest : public testing_support::BridgeFixture {
 protected:
  /// Answers the one request that is waiting, which must be of this kind, and returns it.
  template <class Request>
  Request Answer(const std::string& payload) {
    // The services send one request and wait for its answer, so a second envelope here would be an
    // unexpected one.
    EXPECT_EQ(host_.Envelopes().size(), 1u);
    const auto request = host_.Sent<Request>().at(0);
    // Cleared before the frame, in which the task may already send its next request; that one must
    // then be the only envelope.
    host_.Clear();
    // The reply takes its kind from the request's type and its id from the request itself, without
    // which the waiting task would not get it.
    host_.Deliver(schemas::EnvelopeFromJson("{payload_type:" + PayloadName(Request::Response::kPayload) + ",payload:" +
                                            payload + ",associated_request_id:{uuidString:\"" + request.Id + "\"}}"));
    Frame();
    return request.Payload;
  }

  // The fixture's constructor has already built the container when this member is initialised.
  PhotosHelper& photos_ = container_.Resolve<PhotosHelper>();
  const ImageModel png_{{1, 200}, MimeType::PNG};
};

TEST_F(HostServiceTest, AGrantedPermissionIsNotAskedForAgain) {
  auto saving = photos_.SaveImage(png_, {});
  // The state counts even when the answer's result is an error.
  EXPECT_EQ(Answer<FBRequestPermissionStateRequest>("{result:Error,permission_state:Granted}").Permission,
            Permission::WriteStorage);
  // The request to save follows the state directly. Had the service asked for the permission
  // first, `Answer` would find no request of this kind.
  const auto request = Answer<FBRequestSaveImageRequest>("{result:Error}");
  EXPECT_EQ(request.DirectoryName, "Kestry");
  EXPECT_EQ(request.Image.Type, ImageType::Png);
  EXPECT_EQ(request.Image.Data, png_.ImageBytes);
  // A refusal by the host is a failed result with a text, not an exception.
  EXPECT_EQ(saving.Result().Error(), "Failed to save image on native side");
}

TEST_F(HostServiceTest, ARefusedPermissionKeepsThePhotoFromTheGallery) {
  auto saving = photos_.SaveImage(png_, {});
  // An answer without a state does not count as granted, so the service goes on to ask the user.
  Answer<FBRequestPermissionStateRequest>("{}");
  EXPECT_EQ(Answer<FBRequestPermissionRequest>("{result:Error}").Permission, Permission::WriteStorage);
  EXPECT_EQ(saving.Result().Error(), "User did not accept permissions");
  // Nothing was sent after the refusal, so the image never went to the host.
  EXPECT_THAT(host_.Envelopes(), IsEmpty());
}

TEST_F(HostServiceTest, TheLatestPhotoComesOnceTheUserGrantsReading) {
  auto fetching = photos_.GetLatestImage({});
  // A denied state is not final: the user is still asked, and the empty answer to that question,
  // which has no error in it, counts as consent.
  EXPECT_EQ(Answer<FBRequestPermissionStateRequest>("{permission_state:Denied}").Permission, Permission::ReadStorage);
  EXPECT_EQ(Answer<FBRequestPermissionRequest>("{}").Permission, Permission::ReadStorage);
  Answer<FBRequestGetLatestImageRequest>("{image:{image_type:Png,data:[9,8]}}");
  const Result<ImageModel> latest = fetching.Result();
  EXPECT_EQ(latest.Value().MimeType, MimeType::PNG);
  EXPECT_THAT(latest.Value().ImageBytes, ElementsAre(9, 8));
}

TEST_F(HostServiceTest, UnknownEnumValuesFailTheTask) {
  auto fetching = photos_.GetLatestImage({});
  // The value 3 is not a known state. It fails the task instead of passing for a refusal.
  Answer<FBRequestPermissionStateRequest>("{permission_state:3}");
  EXPECT_THROW(fetching.Result(), core::OutOfRangeError);

  auto sharing = container_.Resolve<ShareHelper>().ShareImage({{1}, MimeType{2}}, "look", {});
  // An unknown image type fails before a request is sent, so no answer and no frame are needed.
  EXPECT_THROW(sharing.Result(), core::OutOfRangeError);
  EXPECT_THAT(host_.Envelopes(), IsEmpty());
}

TEST_F(HostServiceTest, SharingReportsTheHostsVerdict) {
  auto sharing = container_.Resolve<ShareHelper>().ShareImage(png_, "look", {});
  EXPECT_EQ(Answer<FBRequestShareImageRequest>("{result:Error}").Text, "look");
  // `Combine` reports the first failure in the list, so the message from sharing wins over
  // "later".
  const Result<> outcome = Result<>::Combine({Result<>::Success(), sharing.Result(), Result<>::Failure("later")});
  EXPECT_EQ(outcome.Error(), "Failed to share image on native side");
}

TEST_F(HostServiceTest, AVariantComesOnlyWithASuccess) {
  ExperimentManager& experiments = container_.Resolve<ExperimentManager>();
  auto asking = experiments.Variant("portals", {});
  // An answer without a result counts as a success, and a payload that the host leaves out stays
  // empty instead of becoming an empty text.
  EXPECT_EQ(Answer<FBRequestExperimentVariantRequest>(R"({variant:"on"})").ExperimentId, "portals");
  const Variant variant = asking.Result().Value().value();
  EXPECT_EQ(variant.Value, "on");
  EXPECT_EQ(variant.Payload, std::nullopt);

  asking = experiments.Variant("portals", {});
  // The host sends a variant along with the error. It must be dropped, so that a caller cannot use
  // a value from a failed request.
  Answer<FBRequestExperimentVariantRequest>(R"({result:Error,variant:"on"})");
  const auto failure = asking.Result();
  EXPECT_EQ(failure.Error(), "Failed to get variant on native side");
  EXPECT_FALSE(failure.Value());
}

TEST_F(HostServiceTest, AnAnalyticsEventGoesOutAtOnce) {
  container_.Resolve<AnalyticsSystem>().Send("desync", {{"spaceInstanceId", std::string("room")}});
  // No frame has run: the event is sent within the call and waits for no answer.
  const FBRequestAnalyticEvent event = host_.Sent<FBRequestAnalyticEvent>().at(0).Payload;
  EXPECT_EQ(event.Name, "desync");
  EXPECT_EQ(event.Properties, (AnalyticProperties{{"spaceInstanceId", "room"}}));
}

}  // namespace
}  // namespace tandemere::client
