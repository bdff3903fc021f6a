/*
 * Requests avatar snapshots by message, as the host does, and checks the result code and the PNG
 * that come back. Several tests compare two pictures byte for byte, and so count on equal input
 * being drawn equally. An inventory taken before and after a capture shows whether lights, pooled
 * avatars and root objects were given back, even when the capture fails. One fixture runs without
 * a display, where an error is the right answer.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Capture/CaptureTuvletSnapshotSystem.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/Renderer.h"
#include "tests/client/MenuScreen.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

class Snapshots : public testing_support::MenuScreen {
 protected:
  FBGetAvatarSnapshotResponse Snapshot(const FBAvatarAppearance& appearance) {
    return Ask<FBGetAvatarSnapshotResponse>(FBGetAvatarSnapshotRequest{appearance});
  }

  /// All that a capture borrows or makes.
  auto Inventory() {
    // The lights themselves are compared, but only the numbers of idle avatars and root objects.
    return std::tuple(Rendering().Lights(), Pool().IdleCount(), Scenes().Persistent().Roots().size(),
                      Scenes().Active().Roots().size());
  }
  TuvletInstance::Pool& Pool() { return client_.Resolve<TuvletInstance::Pool>(); }
};

/// Fails a capture once the lights are off and the avatar is built.
class BrokenRenderer final : public BatchRenderer {
  void BuildBatches(const View&, BatchList&) override {}
  // The capture asks for bounds along the way, and its failure there must end up in the log and in
  // the answer.
  std::optional<Bounds> LocalBounds() const override { throw InvalidOperationError("no bounds"); }
};

TEST_F(Snapshots, BeforeAnyJoinAPortraitOnATransparentGroundFollowsTheAppearance) {
  std::vector<std::vector<uint8_t>> files;
  for (const size_t preset : {0, 1, 2, 3}) {
    const FBGetAvatarSnapshotResponse answer = Snapshot(Preset(preset));
    ASSERT_EQ(answer.Result, ResultCode::OK);
    // The PNG signature has these letters in its second to fourth bytes.
    EXPECT_EQ(std::string(answer.AvatarImage.begin() + 1, answer.AvatarImage.begin() + 4), "PNG");
    EXPECT_THAT(files, testing::Not(testing::Contains(answer.AvatarImage)));
    files.push_back(answer.AvatarImage);

    const Image picture = Image::Decode(answer.AvatarImage);
    Keep(picture, Format("snapshot-{0}", preset));
    ASSERT_EQ(picture.Width(), 512);
    ASSERT_EQ(picture.Height(), 512);
    EXPECT_EQ(picture.GetPixel(256, 256).A, 255);
    // The top and both sides are clear, with all four corners.
    for (int i = 0; i < 512; ++i) {
      // Row 511 is the top. Alpha is never negative, so a sum of 0 means that all three pixels are
      // clear. The bottom edge isn't checked.
      const int on_edges = picture.GetPixel(i, 511).A + picture.GetPixel(0, i).A + picture.GetPixel(511, i).A;
      ASSERT_EQ(on_edges, 0);
    }
  }
}

TEST_F(Snapshots, InASpaceThePortraitIsTheSameAndNothingIsLeftBehind) {
  const std::vector<uint8_t> before_joining = Snapshot(Preset(2)).AvatarImage;
  Join("Forest_Large");
  // Taken after the join, so that only the capture can account for a difference.
  const auto inventory = Inventory();
  EXPECT_TRUE(Snapshot(Preset(2)).AvatarImage == before_joining);
  EXPECT_EQ(Inventory(), inventory);
}

TEST_F(Snapshots, AFailureMidwayIsAnsweredAndRestoresTheLightsAndThePool) {
  OpenMap("Forest_Large");
  // Prepares an avatar that will fail and puts it back, relying on the pool to hand out this same
  // one for the next capture.
  TuvletInstance& next_avatar = Pool().Spawn(Object("Look"), {}, nullptr);
  next_avatar.Object().Add<BrokenRenderer>();
  Pool().Despawn(next_avatar);
  const auto inventory = Inventory();
  // Without lights to begin with, the test couldn't tell whether they were restored.
  ASSERT_FALSE(Rendering().Lights().empty());

  const testing_support::LogCapture log;
  const FBGetAvatarSnapshotResponse answer = Snapshot(Preset(0));
  EXPECT_EQ(answer.Result, ResultCode::Error);
  EXPECT_THAT(answer.AvatarImage, testing::IsEmpty());
  EXPECT_TRUE(log.Contains("no bounds"));
  EXPECT_EQ(Inventory(), inventory);
}

TEST_F(Snapshots, ColoursAndNumbersOutOfRangeAreDrawnAsTheNearestOnesWithin) {
  FBAvatarAppearance wild = Preset(1);
  FBAvatarAppearance tame = wild;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN becomes 0, and values beyond either end become the nearer of 0 and 1: 1e30 and infinity
  // give 1, -1e30 gives 0. The scalars below follow the same rule.
  wild.Body.Colors.push_back({"Skin", {nan, 1e30f, -1e30f, std::numeric_limits<float>::infinity()}});
  tame.Body.Colors.push_back({"Skin", {0, 1, 0, 1}});
  wild.Body.Scalars.push_back({"Size", nan});
  wild.Body.Scalars.push_back({"Height", 1e30f});
  tame.Body.Scalars.push_back({"Size", 0});
  tame.Body.Scalars.push_back({"Height", 1});
  const FBGetAvatarSnapshotResponse answer = Snapshot(wild);
  ASSERT_EQ(answer.Result, ResultCode::OK);
  EXPECT_TRUE(answer.AvatarImage == Snapshot(tame).AvatarImage);
  // Shows that the extra values change the picture, since ignoring them in both would also make
  // the two match.
  EXPECT_FALSE(answer.AvatarImage == Snapshot(Preset(1)).AvatarImage);
}

TEST_F(Snapshots, AnUnknownModelIsDrawnAsTheTemplatesPartOfItsCategory) {
  const AvatarDefinition& base = client_.Resolve<TuvletAssetLibrary>().AvatarBaseTemplate->Definition;
  FBAvatarAppearance unknown = Preset(2);
  FBAvatarAppearance templated = unknown;
  // Changes the same three parts in both appearances: an unknown id in one, and in the other the
  // template's model for the category named by the part's type.
  for (FBAvatarComponent FBAvatarAppearance::*slot :
       {&FBAvatarAppearance::Body, &FBAvatarAppearance::Hair, &FBAvatarAppearance::Hat}) {
    (unknown.*slot).ModelId = FBID("no such model");
    (templated.*slot).ModelId = FBID(base.GetModel(EnumName((templated.*slot).Type)));
  }
  // The template must name a body model, or the comparison could pass without one.
  ASSERT_TRUE(templated.Body.ModelId->Value);
  const FBGetAvatarSnapshotResponse answer = Snapshot(unknown);
  ASSERT_EQ(answer.Result, ResultCode::OK);
  EXPECT_TRUE(answer.AvatarImage == Snapshot(templated).AvatarImage);
}

/// A client that draws nothing.
class SnapshotsWithoutADisplay : public testing_support::TouchScreen {
 protected:
  SnapshotsWithoutADisplay() : TouchScreen({.Display = engine::DisplayMode::None}) {}
};

TEST_F(SnapshotsWithoutADisplay, ARequestIsAnsweredWithAnErrorAndNoPicture) {
  const testing_support::LogCapture log;
  // Delivered by hand under a known id, so that the answer can be matched to its request.
  testing_support::RecordingHost::Deliver(FBGetAvatarSnapshotRequest{}, "snapshot");
  client_.RunUntil([&] { return !client_.Host.Sent<FBGetAvatarSnapshotResponse>().empty(); });
  const auto answer = client_.Host.Sent<FBGetAvatarSnapshotResponse>().at(0);
  EXPECT_EQ(answer.Id, "snapshot");
  EXPECT_EQ(answer.Payload.Result, ResultCode::Error);
  EXPECT_THAT(answer.Payload.AvatarImage, testing::IsEmpty());
  EXPECT_TRUE(log.Contains("The client draws nothing, so it cannot picture an avatar"));
}

TEST_F(Snapshots, TheConsoleTakesAtLeastOne) {
  for (const char* line : {"cap.avatar-snapshot", "cap.random-avatar-snapshot -4", "cap.random-avatar-snapshot 2"})
    client_.Console(line);
  const auto answers = client_.Host.Sent<FBGetAvatarSnapshotResponse>();
  // No number counts as one and -4 is raised to one, so the three lines give 1 + 1 + 2 answers.
  EXPECT_EQ(answers.size(), 4u);
  for (const auto& answer : answers) EXPECT_EQ(answer.Payload.Result, ResultCode::OK);
}

}  // namespace
}  // namespace tandemere::client
