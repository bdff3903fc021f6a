/*
 * Runs a whole client in a map and checks that the avatars in the scene follow what happens in the
 * game. Each test causes a change through a host message, a key, a console command or a peer, lets
 * the engine run, and then reads names, meshes, colours and positions from the scene objects. The
 * fixture finds avatars by the text of their name labels and fails a test that has logged a
 * failure.
 */
#include <gmock/gmock.h>

#include "client/Avatars/TD2/Presentation/SimPresentationSystem.h"
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Avatars/presentation-layer/TuvletView.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Label.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing_support::TestClient;

/// The local player "me" and the peer "bo" in a player-controller map.
class SimPresentationTest : public testing::Test {
 protected:
  SimPresentationTest() {
    client_.Join("TD2Template");
    client_.AddPeer("bo");
    Settle();
    // Drops what was logged while joining, so that the destructor judges the test's own part
    // alone.
    log_.Clear();
  }
  // The body runs before the members are destroyed, so failures logged while the client shuts down
  // are not counted.
  ~SimPresentationTest() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  // Messages, commands and removals take effect while the engine runs, so a check made without
  // this may still see the old scene.
  void Settle() { client_.Engine.RunFor(0.5); }
  SimPresentationSystem& System() { return client_.ResolveInMap<SimPresentationSystem>(); }

  static const std::string& NameOf(SceneObject& avatar) {
    return avatar.FindBelow("Name")->Require<WorldText>().Text();
  }

  // Lists one name for each child, repeats included, so an avatar left over from before a rebuild
  // would fail the comparisons.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (SceneObject* avatar : System().Object().Children()) names.push_back(NameOf(*avatar));
    return names;
  }

  // Throws when there is no such avatar, so callers may use the reference without a check. It is
  // valid only as long as that avatar exists.
  SceneObject& Avatar(std::string_view name) {
    for (SceneObject* avatar : System().Object().Children()) {
      if (NameOf(*avatar) == name) return *avatar;
    }
    throw OutOfRangeError("No avatar has that name.");
  }

  MeshRenderer& Part(std::string_view name, std::string_view part) {
    return Avatar(name).FindBelow(part)->Require<MeshRenderer>();
  }

  // Declared before the client, so it is made first and destroyed last, and captures for the
  // client's whole life.
  testing_support::LogCapture log_;
  TestClient client_;
};

TEST_F(SimPresentationTest, TheHostsAppearanceDressesTheAvatar) {
  AvatarDefinition look;
  look.SetModel("ClothingTop", "top_hoodie");
  look.SetModel("Hat", "hat_frog");
  look.SetColor("Shirt", {1, 0, 0});
  look.SetColor("Shoes", {0, 0, 1});
  look.SetFloat("Height", 1);
  client_.Host.Deliver(FBUpdateAvatarAppearanceRequest{{{"me", AvatarDefinition::ToFBAvatarAppearance(look)}}}, "1");
  Settle();

  EXPECT_EQ(Part("me", "Shirt").GetMesh()->Name(), "hoodie");
  EXPECT_EQ(Part("me", "Hat").GetMesh()->Name(), "frog");
  // Both colours are read from the same shader property, because each part has its own renderer
  // and property block.
  EXPECT_EQ(Part("me", "Shirt").GetPropertyBlock().GetColor("_Replace_To_1"), (Color{1, 0, 0}));
  EXPECT_EQ(Part("me", "Shoes").GetPropertyBlock().GetColor("_Replace_To_1"), (Color{0, 0, 1}));
  // Height 1 makes the avatar 1.06 times as tall; the tolerance allows for float rounding.
  EXPECT_NEAR(Avatar("me").WorldScale().y, 1.06f, 1e-4f);
  EXPECT_TRUE(Part("me", "Circle").IsEnabled());
  // The message names "me" alone, so the peer must keep its clothes.
  EXPECT_EQ(Part("bo", "Shirt").GetMesh()->Name(), "tee");
}

TEST_F(SimPresentationTest, MicrophoneOffAndMutedShowTheirOwnIcons) {
  // A disabled renderer counts as no icon, whatever texture its block may still hold.
  const auto icon_of = [&](std::string_view name) {
    const MeshRenderer& icon = Part(name, "Status Icon");
    return icon.IsEnabled() ? icon.GetPropertyBlock().GetTexture("_MainTex") : nullptr;
  };
  Assets& content = client_.Engine->Content();
  EXPECT_EQ(icon_of("me"), nullptr);

  client_.Host.Deliver(FBUpdateMediaStatusRequest{{{"me", {.IsSendingAudio = false}}, {"bo", {.IsMuted = true}}}}, "1");
  Settle();
  // This compares texture objects and not pixels, so it relies on Load giving the same object
  // again for the same path.
  EXPECT_EQ(icon_of("me"), content.Load<Texture>("presentation/images/microphone_off.png"));
  EXPECT_EQ(icon_of("bo"), content.Load<Texture>("presentation/images/speakers_off.png"));
}

TEST_F(SimPresentationTest, TheAvatarRunsWithItsEntityAndStandsAgain) {
  SceneObject& avatar = Avatar("me");
  // Gives the widest stride in 30 rounds. The dot product keeps only the distance along the
  // avatar's facing, so the width of its stance doesn't count, and the maximum is needed because
  // the feet pass each other at mid-stride.
  const auto longest_step = [&] {
    float longest = 0;
    for (int frame = 0; frame < 30; ++frame) {
      client_.Engine.RunFrames();
      const Vec3 step = avatar.FindBelow("LeftFoot")->Position() - avatar.FindBelow("RightFoot")->Position();
      longest = std::max(longest, std::abs(glm::dot(step, avatar.Forward())));
    }
    return longest;
  };
  const Vec3 start = avatar.Position();
  auto& input = client_.Engine->Get<InputState>();

  // The key stays down until it is released below, so the stride is measured while running. The
  // Settle after the release lets the run end before the standing pose is measured.
  input.InjectKey(Key::D, true);
  EXPECT_GT(longest_step(), 0.3f);
  input.InjectKey(Key::D, false);
  Settle();
  EXPECT_LT(longest_step(), 0.1f);
  EXPECT_GT(avatar.Position().x - start.x, 1.5f);
  EXPECT_LT(Angle(avatar.Forward(), kRight), 10);
}

TEST_F(SimPresentationTest, ThePresentationCanBeRebuiltEvenWhenThereIsNone) {
  EXPECT_THAT(Names(), UnorderedElementsAre("me", "bo"));
  // This mode leaves no avatars behind; the full resync further down brings them back.
  client_.Console("presentation.resync OnlyUpdate");
  Settle();
  EXPECT_THAT(Names(), IsEmpty());

  // With the presentation gone, a joining peer must neither bring an avatar nor log a failure. The
  // full resync then has to include the peer that joined in the meantime.
  System().DisposePresentation();
  client_.AddPeer("cy");
  Settle();
  EXPECT_THAT(Names(), IsEmpty());

  client_.Console("presentation.resync Full");
  Settle();
  EXPECT_THAT(Names(), UnorderedElementsAre("me", "bo", "cy"));
}

TEST_F(SimPresentationTest, AnAvatarGoesWithItsPlayerAndAllGoWithTheComponent) {
  testing_support::TestDevice& cy = client_.AddPeer("cy");
  Settle();
  EXPECT_THAT(Names(), UnorderedElementsAre("me", "bo", "cy"));
  cy.Game().SendCommand(sim::DestroyPlayerControllerCommand());
  Settle();
  EXPECT_THAT(Names(), UnorderedElementsAre("me", "bo"));

  // A handle turns false when its object is destroyed, whereas a reference would dangle.
  const Handle<SceneObject> avatar = &Avatar("me");
  System().Destroy();
  Settle();
  EXPECT_FALSE(avatar);
}

}  // namespace
}  // namespace tandemere::client
