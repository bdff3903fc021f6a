#pragma once

#include <gmock/gmock.h>

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"
#include "platform/core/Files.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "tests/client/TouchScreen.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {

/// The plaza with the local player, "me", and a peer, "bo", side by side. Players are named by their account.
class BackpackFixture : public testing_support::TouchScreen {
 protected:
  using TestDevice = testing_support::TestDevice;

  BackpackFixture() : TouchScreen({.Display = DisplayMode::Offscreen}) {
    // Only the pictures are drawn.
    client_.Engine->Get<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
  }

  void SetUp() override {
    Enter("Clubs_Large");
    bo_ = &AddPeer("bo", 1.4f);
  }
  void TearDown() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  /// Returns as soon as both players could be seen.
  void Enter(std::string_view map_name) {
    client_.Join(map_name);
    scene_ = &client_.MapScene();
    client_.Introduce("me");
    client_.Introduce("bo");
    Seconds(1);
  }
  /// So many units to the right of the local player.
  TestDevice& AddPeer(const std::string& account, float aside) {
    TestDevice& peer = client_.AddPeer(account, View("me").Position() + kRight * aside);
    Seconds(1);
    return peer;
  }

  // Each of these waits for the simulation's answer.

  void Select(Equipment equipment) {
    client_.Host.Deliver(FBSelectEquipmentRequest{equipment});
    Settle();
  }
  void Send(TestDevice& peer, const lockstep::Command& command) {
    peer.Game().SendCommand(command);
    Settle();
  }
  void Equip(TestDevice& peer, const std::string& item) {
    sim::EquipBackpackItemCmd command;
    command.BackpackItemData = sim::AssetRefBackpackItemData::FromPath("Backpack/Items#" + item);
    Send(peer, command);
  }
  void Tap(std::string_view button) {
    const Vec2 pixel(Button(button).Position());
    Press(0, pixel);
    Frames(2);
    Lift(0, pixel);
    Settle();
  }
  void Settle() { Seconds(0.15); }

  /// The local player's item display, or null.
  SceneObject* Display() const {
    const auto roots = scene_->Roots();
    const auto found = std::ranges::find_if(roots, [](auto* root) { return root->Name().ends_with(" Buttons"); });
    return found == roots.end() ? nullptr : *found;
  }
  SceneObject& Button(std::string_view name) const {
    return Require(Require(Display(), "display").FindBelow(name), "button");
  }

  PlayerInstance& Player(const std::string& account) {
    return Require(client_.Resolve<PlayerInstanceManager>().Find(account), "player");
  }
  SceneObject& View(const std::string& account) { return Player(account).Object(); }
  /// The item in the local device's verified frame.
  template <class Item>
  const Item& ItemOf(const std::string& account) {
    const sim::Frame& frame = client_.Verified();
    return frame.Get<Item>(frame.Get<sim::Backpack>(Player(account).EntityRef()).ItemInstance);
  }

  /// The icon in a player's bubble; null while it is hidden.
  std::shared_ptr<Sprite> Thought(const std::string& account) {
    SceneObject& bubble = Require(View(account).FindBelow("Thought Bubble"), "bubble");
    if (!bubble.Require<Canvas>().IsEnabled()) return nullptr;
    return bubble.FindBelow("Thought")->Require<UiImage>().GetSprite();
  }
  std::shared_ptr<Sprite> Icon(std::string_view path) { return client_.Engine->Content().Load<Sprite>(path); }

  /// The names of the effects that play at a view.
  static std::vector<std::string> Effects(const SceneObject& view) {
    std::vector<std::string> names;
    for (const VFXInstance* effect : view.GetAllInChildren<VFXInstance>()) names.push_back(effect->Object().Name());
    return names;
  }
  /// The files of the sounds that play at a view.
  static std::vector<std::string> Sounds(const SceneObject& view) {
    std::vector<std::string> files;
    for (const AudioSource* source : view.GetAllInChildren<AudioSource>()) {
      if (source->IsPlaying()) files.push_back(source->Clip()->Name.substr(source->Clip()->Name.rfind('/') + 1));
    }
    return files;
  }

  /// Leaves screenshots/backpack-STAGE.png in the build folder, for judging the look by eye.
  void Picture(std::string_view stage) {
    const std::string file = Format("backpack-{0}.png", stage);
    client_.Engine->Get<RenderSystem>().Screenshot().SavePng(testing_support::ScreenshotPath(file));
  }

  testing_support::LogCapture log_;
  TestDevice* bo_ = nullptr;
};

}  // namespace tandemere::client
