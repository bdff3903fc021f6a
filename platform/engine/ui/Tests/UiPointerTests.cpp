/*
 * Feeds touches to the event system and checks which objects hear of them and in what order.
 * Witness records the events of its object as words, and Seen hands them over and empties the
 * list, so each check covers only what came since the last one. Finger runs a frame after every
 * touch change, because events are delivered once a frame. Later tests drive buttons, toggles,
 * sliders and scrolling the same way.
 */
#include "platform/core/Format.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Tests/UiFixture.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The middle of the screen lies on the pad, which covers pixels 220 to 320 by 430 to 530. The
// corner lies outside it.
constexpr Vec2 kMiddle{270, 480};
constexpr Vec2 kCorner{5, 5};

/// Writes down the events of its object.
class Witness final : public Component, public PressHandler, public HoverHandler, public EventTarget {
 public:
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }
  bool SawPressInFrameHook = false;

 private:
  // Set anew in each frame, so it is true only if the press was recorded before this frame's hook
  // ran.
  void OnFrame() override { SawPressInFrameHook = !seen_.empty() && seen_.back() == "down"; }
  void OnPointerDown(const Pointer&) override { seen_.push_back("down"); }
  void OnPointerUp(const Pointer&) override { seen_.push_back("up"); }
  void OnPointerClick(const Pointer&) override { seen_.push_back("click"); }
  void OnPointerEnter(const Pointer&) override { seen_.push_back("enter"); }
  void OnPointerExit(const Pointer&) override { seen_.push_back("exit"); }
  // Makes Note callable by name from an authored onClick.
  void ListMethods(Methods& methods) override { methods.Add("Note", this, &Witness::Note); }
  void Note(int number) { seen_.push_back(std::to_string(number)); }

  std::vector<std::string> seen_;
};

class UiPointer : public UiFixture {
 protected:
  // Must come before a scene that names Witness is loaded.
  UiPointer() { engine_->Register<Witness>(); }

  // The pad has no graphic of its own. Its child's image is what a finger hits, so the events must
  // climb to the parent to be seen.
  void ShowPad() {
    Show(
        R"({"name": "Pad", "components": {"UiRect": {"size": 200}, "Witness": {}}, "children": [{"components": {"UiImage": {}}}]})");
  }
  std::vector<std::string> Seen(std::string_view name = "Pad") { return Find<Witness>(name).Take(); }
  UiEventSystem& Events() { return engine_->Get<UiEventSystem>(); }
};

TEST_F(UiPointer, DownComesBeforeTheFramesHooksAndAClickNeedsTheFingerToLiftOnTheObject) {
  ShowPad();
  Finger(TouchAction::Down, kMiddle);
  EXPECT_TRUE(Find<Witness>("Pad").SawPressInFrameHook);
  EXPECT_TRUE(Events().IsPointerOverUi());
  Finger(TouchAction::Up, kMiddle);
  EXPECT_THAT(Seen(), ElementsAre("enter", "down", "up", "click", "exit"));

  Finger(TouchAction::Down, kMiddle);
  Finger(TouchAction::Up, kCorner);
  // The finger has left before it lifts, so the exit comes ahead of the up and there is no click.
  EXPECT_THAT(Seen(), ElementsAre("enter", "down", "exit", "up"));

  Finger(TouchAction::Down, kMiddle);
  // Pausing ends the touch without a proper lift, which gives an up but no click.
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  engine_.RunFrames();
  EXPECT_THAT(Seen(), ElementsAre("enter", "down", "up", "exit"));
}

TEST_F(UiPointer, AHiddenObjectStillGetsItsUpAndADestroyedOneIsForgotten) {
  ShowPad();
  Finger(TouchAction::Down, kMiddle);
  Object("Pad").SetActive(false);
  Finger(TouchAction::Up, kMiddle);
  // A hidden object is no longer found under the finger, so it is left first. The up still comes
  // because the press remembers its handlers.
  EXPECT_THAT(Seen(), ElementsAre("enter", "down", "exit", "up"));

  Object("Pad").SetActive(true);
  Finger(TouchAction::Down, kMiddle);
  // The finger still holds handles to the pad's handlers here. The next frames must skip them.
  Object("Pad").DestroyNow();
  engine_.RunFrames();
  Finger(TouchAction::Up, kMiddle);
  EXPECT_FALSE(Events().IsPointerOverUi());
}

TEST_F(UiPointer, AFingerThatIsAlreadyDownEntersAndExitsWithoutPressing) {
  ShowPad();
  Finger(TouchAction::Down, kCorner);
  EXPECT_FALSE(Events().IsPointerOverUi());
  Finger(TouchAction::Move, kMiddle);
  Finger(TouchAction::Up, kMiddle);
  // The press was looked for only where the finger landed, and nothing was there. Lifting on the
  // pad therefore gives neither an up nor a click.
  EXPECT_THAT(Seen(), ElementsAre("enter", "exit"));
}

TEST_F(UiPointer, WhatCoversAnObjectStopsFingersOnlyIfItIsMeantTo) {
  // The flag says whether the cover keeps the tap from the pad beneath it. A button stops it even
  // when it is not interactable and its image is transparent, but not when its image is disabled.
  // A group with an alpha of 0, a disabled canvas or a scale of 0 lets it through.
  const std::pair<const char*, bool> covers[] = {
      {R"("components": {"UiImage": {}})", false},
      {R"("components": {"UiImage": {"blocksPointer": true}})", true},
      {R"("components": {"UiImage": {"color": "#00000000"}, "UiButton": {"interactable": false}})", true},
      {R"("components": {"UiImage": {"enabled": false}, "UiButton": {}})", false},
      {R"("components": {"UiImage": {}, "UiButton": {}, "UiGroup": {"alpha": 0}})", false},
      {R"("components": {"UiImage": {}, "UiButton": {}, "UiGroup": {"takesPointer": false}})", false},
      {R"("components": {"UiImage": {}, "UiButton": {}, "Canvas": {"enabled": false}})", false},
      {R"("components": {"UiImage": {}, "UiButton": {}}, "scale": 0)", false},
  };
  for (const auto& [cover, stops] : covers) {
    Show(std::string(R"({"name": "Pad", "components": {"UiImage": {}, "Witness": {}}}, {)") + cover + "}");
    Tap(kMiddle);
    EXPECT_EQ(Seen().empty(), stops) << cover;
    // A cover left loaded would still lie over the next case's pad.
    engine_->GetScenes().UnloadNow(*scene_);
  }
}

TEST_F(UiPointer, OverlaysAreTouchedByOrderAndBeforeTheWorld) {
  scene_ = &engine_.Load(R"([
    {"position": [0, 0, -5], "components": {"Camera": {"main": true}}},
    {"name": "High", "components": {"Canvas": {"order": 2}, "UiImage": {"blocksPointer": true}}},
    {"name": "Low", "components": {"Canvas": {"order": 1}, "UiImage": {"blocksPointer": true}}},
    {"name": "Sign", "position": [1, 1, 0], "rotation": [0, 40, 0], "scale": 0.01,
     "components": {"UiRect": {"size": 50}, "Canvas": {"mode": "World", "order": 3}, "UiImage": {"blocksPointer": true}}}])");
  engine_.RunFrames();
  // Front to back. The sign's order of 3 is the highest, yet overlays come before a canvas in the
  // world.
  EXPECT_THAT(Events().Raycast(PixelOf("Sign")), ElementsAre(&Object("High"), &Object("Low"), &Object("Sign")));
  Find<Canvas>("High").TakesPointer = false;
  // The sign is half a unit wide, 50 times 0.01, and stands off the camera's axis, so it doesn't
  // reach the middle.
  EXPECT_THAT(Events().Raycast(kMiddle), ElementsAre(&Object("Low")));
}

TEST_F(UiPointer, AButtonMakesItsAuthoredCallsWhileItIsInteractable) {
  Show(
      R"({"name": "Panel", "components": {"Witness": {}, "UiGroup": {}}, "children": [{"name": "Button", "components": {
    "UiImage": {}, "UiButton": {"onClick": [{"call": "Note", "with": 7}, {"call": "Panel.SetActive", "with": false}]}}}]})");
  Find<UiGroup>("Panel").Interactable = false;
  Tap(kMiddle);
  // Hovering reaches every handler up the tree, but a press goes only to the nearest one. That is
  // the button, so the panel sees no down or up.
  EXPECT_THAT(Seen("Panel"), ElementsAre("enter", "exit"));
  Find<UiGroup>("Panel").Interactable = true;
  Tap(kMiddle);
  // The calls run in their authored order. The second switches the panel off, and the exit still
  // reaches it.
  EXPECT_THAT(Seen("Panel"), ElementsAre("enter", "7", "exit"));
  EXPECT_FALSE(Object("Panel").IsActive());

  EXPECT_THAT([&] { Show(R"({"components": {"UiButton": {"onClick": "Nope"}}})"); },
              ThrowsMessage<core::ContentError>(HasSubstr("onClick")));
}

TEST_F(UiPointer, TogglesInAGroupTakeOverFromEachOtherAndFireOnlyOnAChange) {
  Show(R"({"name": "Tabs", "components": {"UiToggleGroup": {}, "UiRow": {}}, "children": [
    {"name": "A", "template": "ui/Switch.json", "components": {"UiToggle": {"group": "Tabs", "on": true}}},
    {"name": "B", "template": "ui/Switch.json", "components": {"UiToggle": {"group": "Tabs"}}}]})");
  std::vector<std::string> changes;
  Subscriptions subscriptions;
  for (const char* name : {"A", "B"}) {
    // The name is captured by value because the callback outlives the loop's variable.
    subscriptions += Find<UiToggle>(name).Changed.Subscribe(
        [&, name](bool on) { changes.push_back(core::Format("{0} {1}", name, on)); });
  }
  Find<UiToggle>("A").SetOn(true);
  Tap(PixelOf("A"));
  // A is already on, and in this group a tap doesn't switch it off, so neither line changes
  // anything.
  EXPECT_THAT(changes, IsEmpty());
  Tap(PixelOf("B"));
  Find<UiToggle>("A").SetOn(true);
  Find<UiToggle>("B").SetOnSilently(true);
  // Turning one on reports the other's switching off first. The silent change adds no entry,
  // though the checks below show that it did swap the two.
  EXPECT_THAT(changes, ElementsAre("A False", "B True", "B False", "A True"));
  EXPECT_FALSE(Object("A").Find("On")->IsActive());
  EXPECT_TRUE(Object("B").Find("On")->IsActive());
}

TEST_F(UiPointer, ASliderFollowsTheFingerAndFiresOnlyOnAChange) {
  Show(R"({"name": "Zoom", "template": "ui/Slider.json", "components": {"UiSlider": {"max": 10}}})");
  std::vector<float> values;
  const Subscription changed = Find<UiSlider>("Zoom").Changed.Subscribe([&](float value) { values.push_back(value); });
  Finger(TouchAction::Down, kMiddle);
  // 75 pixels add 2.5 of 10, so the whole range spans 300 pixels. The 200 upwards leave the
  // slider, but the drag goes on and the handle keeps to its line.
  Finger(TouchAction::Move, kMiddle + Vec2(75, 200));
  Finger(TouchAction::Up, kMiddle + Vec2(75, 200));
  EXPECT_EQ(PixelOf("Handle"), kMiddle + Vec2(75, 0));
  // Held to the maximum of 10, so the next call with 10 changes nothing and must not fire.
  Find<UiSlider>("Zoom").SetValue(99);
  Find<UiSlider>("Zoom").SetValue(10);
  EXPECT_THAT(values, ElementsAre(5, 7.5f, 10));
}

TEST_F(UiPointer, ScrollingCancelsAPressCoastsAndComesToRestAtTheEnd) {
  Show(R"({"components": {"UiRect": {"size": 400}, "UiScroll": {"content": "Pad"}}, "children": [
    {"name": "Pad", "components": {"UiRect": {"height": 1000, "anchor": "Top"}, "UiImage": {}, "Witness": {}}}]})");
  const UiRect& content = Find<UiRect>("Pad");
  // The view is 200 pixels high and ends 100 below the middle. The content goes on beneath it, and
  // this point is on that hidden part.
  Tap(kMiddle - Vec2(0, 150));
  EXPECT_THAT(Seen(), IsEmpty()) << "that part is clipped";

  Finger(TouchAction::Down, kMiddle);
  for (float y : {20, 40, 60}) Finger(TouchAction::Move, kMiddle + Vec2(y, y));
  // The first move of 20 only starts the drag. The content follows from there to 60, which is 40
  // pixels or 80 units, and ignores the sideways part.
  EXPECT_EQ(content.AnchoredPosition(), Vec2(0, 80));
  Finger(TouchAction::Up, kMiddle + Vec2(80, 80));
  // The up comes when the drag begins, and no click follows the lift.
  EXPECT_THAT(Seen(), ElementsAre("enter", "down", "up", "exit"));
  engine_.RunFor(3);
  // Content of 1000 in a view of 400 can scroll by 600. The speed left at the lift carries it
  // there, where it must stop.
  EXPECT_NEAR(content.AnchoredPosition().y, 600, 0.01f);

  // Moved by hand with no finger down, the content must settle at the other end of its range.
  Object("Pad").SetLocalPosition(kZero);
  engine_.RunFor(2);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.01f);
}

}  // namespace
}  // namespace tandemere::engine
