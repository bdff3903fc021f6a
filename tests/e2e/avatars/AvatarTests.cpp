/*
 * Runs two rendering clients against one real service and judges what each shows by the colours in
 * its screenshots. A Player drives one client through its host process: it joins, names and
 * dresses the account, and then polls screenshots until a condition on the picture holds. The
 * conditions rest on Find, which gathers the pixels of a colour into a count and a bounding box.
 * Requests go to one player's own client, so whatever the other screen shows of them has travelled
 * through the service.
 */
#include <gtest/gtest.h>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing_support::HostProcess;
using testing_support::ServiceProcess;

constexpr char kPlayground[] = "00000000-0000-4000-8000-000000000005";

// Names, circles and icons are unlit, so they show exactly these colours. An account's follows from its first letter.
constexpr Color32 kCleosColor{76, 135, 255};
constexpr Color32 kElisColor{255, 140, 255};
constexpr Color32 kMicrophoneOffColor{0x75, 0x6c, 0x82};
constexpr Color32 kMutedColor{0xe8, 0x48, 0x4a};

/// The pixels of a screenshot that are of one colour.
struct Patch {
  // Min and Max start reversed, so the first pixel sets both. In an empty patch they stay so, and
  // mean nothing until IsThere has been checked.
  int Count = 0;
  glm::ivec2 Min{INT_MAX};
  glm::ivec2 Max{INT_MIN};

  // A handful of stray pixels does not count as a sighting.
  bool IsThere() const { return Count >= 20; }
};

// The box spans all matching pixels, connected or not, so a single distant one stretches it.
Patch Find(const Image& screen, const std::function<bool(Color32)>& matches) {
  Patch patch;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (!matches(screen.GetPixel(x, y))) continue;
      patch = {patch.Count + 1, glm::min(patch.Min, {x, y}), glm::max(patch.Max, {x, y})};
    }
  }
  return patch;
}

Patch Find(const Image& screen, Color32 color) {
  return Find(screen, [color](Color32 pixel) { return pixel == color; });
}

/// Its colour reaches from the circle at its feet to the name over its head.
bool IsNamedAndCircled(const Image& screen, Color32 account_color) {
  const Patch patch = Find(screen, account_color);
  // On a screen 960 pixels high the colour must span more than 120. IsThere is asked first, as the
  // subtraction would overflow on an empty patch.
  return patch.IsThere() && patch.Max.y - patch.Min.y > screen.Height() / 8;
}

bool IsWellInView(const Image& screen, Color32 account_color) {
  // Keeps 30 pixels free at the right edge, the side towards which the test makes Eli step.
  return IsNamedAndCircled(screen, account_color) && Find(screen, account_color).Max.x < screen.Width() - 30;
}

bool ShowsEliRightOfCleo(const Image& screen) {
  // Eli's leftmost pixel must lie beyond Cleo's rightmost, so their names and circles may not
  // overlap sideways.
  return IsWellInView(screen, kCleosColor) && IsWellInView(screen, kElisColor) &&
         Find(screen, kElisColor).Min.x > Find(screen, kCleosColor).Max.x;
}

/// In any light; nothing in the map is like it.
bool ShowsMagenta(const Image& screen) {
  // Clothes are lit, so this takes a range instead of one colour: (200, 20, 190) counts, while
  // Eli's own (255, 140, 255) has too much green.
  return Find(screen, [](Color32 pixel) { return pixel.R > 150 && pixel.B > 150 && pixel.G < 60; }).IsThere();
}

AvatarDefinition Look(const std::map<std::string, std::string>& models,
                      const std::map<std::string, std::string>& colors) {
  AvatarDefinition look;
  for (const auto& [category, model] : models) look.SetModel(category, model);
  // A colour that does not parse throws here, before any client is started.
  for (const auto& [id, color] : colors) look.SetColor(id, Color::Parse(color).value());
  return look;
}

/// One person's real client, drawing, in the playground.
class Player {
 public:
  Player(const ServiceProcess& service, std::string account, std::string name, const AvatarDefinition& look)
      : account_(std::move(account)), host_({.Service = service.Address(), .Render = true}) {
    host_.Handshake();
    const FBJoinSpaceRequest join{
        .InstanceId = "playground", .MapId = kPlayground, .AccountId = account_, .Type = SpaceType::Open};
    // An ASSERT cannot be used in a constructor, so a refused join is noted as a failure and the
    // construction goes on.
    EXPECT_EQ(host_.Ask<FBJoinSpaceResponse>(join).Result, JoinSpaceResult::OK);
    host_.Ask<FBUpdateDisplayNameResponse>(FBUpdateDisplayNameRequest{{{account_, std::move(name)}}});
    Wear(look);
  }

  void Wear(const AvatarDefinition& look) {
    const FBUpdateAvatarAppearanceRequest request{{{account_, AvatarDefinition::ToFBAvatarAppearance(look)}}};
    host_.Ask<FBUpdateAvatarAppearanceResponse>(request);
  }

  // Tells this client alone about an account, which may be its own or another's.
  void Report(const std::string& account, FBMediaStatus status) {
    host_.Ask<FBUpdateMediaStatusResponse>(FBUpdateMediaStatusRequest{{{account, status}}});
  }

  /// Tips the stick a little, 1 to the right or -1 to the left, and comes to rest again.
  void Step(int direction) {
    // The finger lands at x 110 and is dragged to 134 or 86; the short hold keeps the step small.
    host_.Command("touch 1 down 110 130");
    host_.Command(Format("touch 1 move {0} 130", 110 + 24 * direction));
    host_.Command("wait 0.15");
    host_.Command("touch 1 up 110 130");
    host_.Command("wait 0.3");
    host_.Sync();
  }

  Image Screen() { return Image::Decode(ReadFileBytes(host_.Screenshot("screen.png"))); }

  /// Looks until the screen shows something, doing `meanwhile` between looks. The last picture is left in the build
  /// folder's screenshots.
  bool Sees(
      const std::function<bool(const Image&)>& shows, const std::function<void()>& meanwhile = [] {}) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(HostProcess::kPatienceSeconds);
    Image screen = Screen();
    // Each `meanwhile` is followed by a fresh look, and the first look is taken in any case. The
    // last picture is the one both saved and judged, so the file shows why the answer was no.
    for (; !shows(screen) && std::chrono::steady_clock::now() < deadline; screen = Screen()) meanwhile();
    screen.SavePng(testing_support::ScreenshotPath("playground-" + account_ + ".png"));
    return shows(screen);
  }

 private:
  std::string account_;
  HostProcess host_;
};

TEST(Avatars, TwoPeopleSeeEachOtherWalkChangeClothesAndFallSilent) {
  const AvatarDefinition cleos_look = Look({{"Hair", "hair_pigtails"},
                                            {"Eyes", "eyes_lashes"},
                                            {"ClothingTop", "top_stripes"},
                                            {"ClothingBottom", "bottom_skirt"}},
                                           {{"Skin", "#b87a50"},
                                            {"Hair", "#57372e"},
                                            {"Eyebrows", "#57372e"},
                                            {"Eyes_Pupils", "#8a5433"},
                                            {"Shirt", "#ff7a66"},
                                            {"Bottoms", "#4a6fb5"},
                                            {"Shoes", "#ffd84d"}});
  const AvatarDefinition elis_look =
      Look({{"Hair", "hair_tousled"}, {"Hat", "hat_frog"}, {"Mouth", "mouth_grin"}, {"ClothingTop", "top_hoodie"}},
           {{"Skin", "#fcd0ae"},
            {"Hair", "#c9772f"},
            {"Eyebrows", "#c9772f"},
            {"Eyes_Pupils", "#5db85c"},
            {"Shirt", "#ff9a3d"},
            {"Bottoms", "#333f7a"},
            {"Shoes", "#2fbfb0"}});
  // Declared before the players, so it is destroyed after them and outlives their clients.
  const ServiceProcess service;
  Player cleo(service, "cleo", "Cleo", cleos_look);
  Player eli(service, "eli", "Eli", elis_look);

  ASSERT_TRUE(cleo.Sees([](const Image& screen) { return IsNamedAndCircled(screen, kElisColor); }));
  // Both start on one spot. How far a step goes depends on the machine, so he may have to come back.
  const auto step_aside = [&] { eli.Step(IsWellInView(cleo.Screen(), kElisColor) ? 1 : -1); };
  // Eli steps right while Cleo's screen has him well in view, and back left when he has gone too
  // far or is hidden.
  ASSERT_TRUE(cleo.Sees(ShowsEliRightOfCleo, step_aside));
  ASSERT_TRUE(eli.Sees([](const Image& screen) { return IsNamedAndCircled(screen, kCleosColor); }));

  AvatarDefinition magenta = cleos_look;
  magenta.SetColor("Shirt", {1, 0, 1});
  // Shows that neither picture holds magenta beforehand; otherwise the sightings below would prove
  // nothing.
  for (Player* player : {&cleo, &eli}) EXPECT_FALSE(ShowsMagenta(player->Screen()));
  cleo.Wear(magenta);
  for (Player* player : {&cleo, &eli}) EXPECT_TRUE(player->Sees(ShowsMagenta));
  cleo.Wear(cleos_look);

  // Only Cleo is shown that she has muted Eli.
  cleo.Report("cleo", {.IsSendingAudio = false});
  // Eli is reported as sending, so the microphone icon on Cleo's screen has to come from her own
  // status and the muted icon from his.
  cleo.Report("eli", {.IsSendingAudio = true, .IsMuted = true});
  EXPECT_TRUE(cleo.Sees([](const Image& screen) {
    return Find(screen, kMicrophoneOffColor).IsThere() && Find(screen, kMutedColor).IsThere();
  }));
  // Eli's host was told nothing, so this icon reached him from Cleo's client.
  EXPECT_TRUE(eli.Sees([](const Image& screen) { return Find(screen, kMicrophoneOffColor).IsThere(); }));
  // An absence cannot be waited for. It is checked only after Cleo's screen has shown the mute and
  // Eli's the news sent before it.
  EXPECT_FALSE(Find(eli.Screen(), kMutedColor).IsThere());
}

}  // namespace
}  // namespace tandemere::client
