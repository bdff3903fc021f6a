/*
 * Drives a client and its peers through a match, and looks up what the client's scene shows. Enter
 * joins a map and points scene_ at it; the lookups by path go through scene_, so Enter comes
 * before them and again with each change of map. The local user acts by touch, while a peer's
 * input is written straight to its device. Waits run the client until a condition on the scene
 * holds or the time is up.
 */
#include "client/Play/Match/Tests/MatchFixture.h"

#include <gmock/gmock.h>

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "platform/core/Files.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Label.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

// Two touch ids, so that a button can be tapped while the stick is held.
constexpr int kThumb = 0;
constexpr int kFinger = 1;
constexpr Vec2 kThumbRest{150, 130};
/// Pixels; enough to push the stick all the way.
constexpr float kThumbReach = 100;

}  // namespace

MatchFixture::MatchFixture() : TouchScreen({.Display = DisplayMode::Offscreen}) {
  // Only the pictures are drawn.
  client_.Resolve<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
}

void MatchFixture::TearDown() { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

void MatchFixture::Enter(std::string_view map_name) {
  FBJoinSpaceRequest join = client_.JoinRequest(map_name);
  // Bo's name carries markup and Cy's is longer than a leaderboard row takes, so tests can see how
  // both are shown.
  for (const auto& [id, name] : {std::pair{kMe, "Ann"}, {"bo", "<b>Bo</b>"}, {"cy", "Cyrus the Considerable"}}) {
    AvatarDefinition look = client_.Resolve<AvatarGenerator>().GetSeededAvatar(name);
    // Everyone gets a hat, so that a test can tell when another part has taken its place.
    look.SetModel("Hat", "hat_cap");
    join.Participants.push_back({FBID(id), name, {true, false}, AvatarDefinition::ToFBAvatarAppearance(look)});
  }
  client_.Join(join);
  scene_ = &client_.MapScene();
  Seconds(0.5);
}

void MatchFixture::Gather(std::string_view map_name, std::string_view tutorial_key) {
  // Has to be stored before the map is entered, since the display reads it when it starts.
  client_.Resolve<Preferences>().SetInt(tutorial_key, 1);
  Enter(map_name);
  AddPeer("bo");
  AddPeer("cy");
}

void MatchFixture::AddPeer(const std::string& account_id) { peers_[account_id] = &client_.AddPeer(account_id); }

// The peer's own game sends the command. The account must have been added before, or at() throws.
void MatchFixture::Leave(const std::string& account_id) { peers_.at(account_id)->Game().SendCommand(sim::LeaveCmd()); }

void MatchFixture::Steer(const std::string& account_id, Vec2 direction) {
  if (account_id != kMe) {
    const sim::Input input{.Direction = runner::ToFPVector2(direction)};
    peers_.at(account_id)->Input = input.ToByteArray();
    return;
  }
  // The first direction puts the thumb down, later ones only move it, and zero lifts it. The flag
  // keeps repeated calls from pressing or lifting twice.
  const bool is_held = direction != Vec2(0);
  if (is_held && !is_thumb_down_) Press(kThumb, kThumbRest);
  // A direction of {0, -0.6} puts the thumb at (150, 70), 60 pixels below its rest.
  if (is_held) Move(kThumb, kThumbRest + direction * kThumbReach);
  if (!is_held && is_thumb_down_) Lift(kThumb, kThumbRest);
  is_thumb_down_ = is_held;
}

void MatchFixture::Tap(std::string_view button) {
  // Corners 0 and 2 lie opposite each other, so their mean is the button's centre.
  const auto corners = Require(Below(button), "button").Require<UiRect>().WorldCorners();
  const Vec2 pixel((corners[0] + corners[2]) / 2.f);
  Press(kFinger, pixel);
  Lift(kFinger, pixel);
  Frames(3);
}

PlayerInstance& MatchFixture::Player(const std::string& account_id) {
  return Require(client_.Resolve<PlayerInstanceManager>().Find(account_id), "player");
}

Vec2 MatchFixture::PlaceOf(const std::string& account_id) {
  const sim::Frame& frame = client_.Verified();
  const auto entity = sim::FrameExtensions::TryGetEntityByPlayer(frame, Player(account_id).PlayerRef()).value();
  const Vec3 position = runner::ToVec3(frame.Get<lockstep::Transform3D>(entity).Position);
  // The ground is the x-z plane, so the world's z becomes the vector's y.
  return {position.x, position.z};
}

bool MatchFixture::Shows(std::string_view path) const {
  const SceneObject* object = Below(path);
  return object && object->IsActive();
}

const std::string& MatchFixture::TextOf(std::string_view path) const {
  return Require(Below(path), "text").Require<UiText>().Text();
}

SceneObject* MatchFixture::Below(std::string_view path) const {
  // Only the first slash splits the path. Without one, substr(0, npos) is the whole path and the
  // first object found is the answer. Null when either part is missing.
  const size_t slash = path.find('/');
  SceneObject* first = scene_->Find(path.substr(0, slash));
  return first && slash != path.npos ? first->FindBelow(path.substr(slash + 1)) : first;
}

bool MatchFixture::Await(std::string_view path, double seconds) {
  return client_.RunUntil([&] { return Shows(path); }, seconds);
}

bool MatchFixture::AwaitText(std::string_view path, std::string_view text, double seconds) {
  // Shows goes first, because TextOf requires the object to exist.
  return client_.RunUntil([&] { return Shows(path) && TextOf(path) == text; }, seconds);
}

void MatchFixture::Picture(std::string_view name) {
  const std::string path = testing_support::ScreenshotPath(Format("{0}.png", name));
  client_.Resolve<RenderSystem>().Screenshot().SavePng(path);
}

}  // namespace tandemere::client
