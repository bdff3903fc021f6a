/*
 * Delivers space updates as the host would and reads the result from the signs in the joined map.
 */
#include <gmock/gmock.h>

#include "client/Avatars/ClubCache/FlatBuffers/SpaceMetadataMessages.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

TEST(Club, ThePlazasSignsShowTheCachedLookAndFollowTheHost) {
  testing_support::TestClient client;
  // Delivered before the map is joined, so the signs can get it from the cache alone.
  client.Host.Deliver(FBUpdateSpace{"Chess", "♟", FBColor{0, 0, 1, 1}});
  client.Engine.RunFrames();
  client.Join("Clubs_Large");
  const Scene& scene = client.MapScene();
  const auto text = [&](const char* name) { return scene.Find(name)->Require<RTLEmojiTextUI>().OriginalText(); };
  client.Engine.RunFrames();
  EXPECT_EQ(text("Board Text"), "Chess");
  EXPECT_EQ(text("Mat Text"), "Chess");

  // Carries a logo only: the absent name empties the board, while the absent colour leaves the
  // backdrop blue.
  client.Host.Deliver(FBUpdateSpace{.EmojiLogo = "🌻"});
  client.Engine.RunFrames();
  EXPECT_EQ(text("Board Text"), "");
  EXPECT_EQ(text("Logo"), "🌻");
  EXPECT_EQ(scene.Find("Backdrop")->Require<MeshRenderer>().GetPropertyBlock().GetColor("_Color"), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace tandemere::client
