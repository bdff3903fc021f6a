/*
 * Draws interface scenes offscreen and checks single pixels of the screenshot. Most checks take
 * one point just inside a shape's edge and one just outside, over a black camera background, so a
 * wrong edge changes a colour. Pixels count from the bottom left with y upwards, as touches do,
 * which lets the gallery test press and sample the same point.
 */
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Tests/UiFixture.h"
#include "platform/engine/ui/UiGraphic.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {
namespace {

class UiPicture : public UiFixture {
 protected:
  UiPicture() : UiFixture(DisplayMode::Offscreen) {}

  Image Screenshot() { return engine_->Get<RenderSystem>().Screenshot(); }
  static Color32 At(const Image& picture, glm::ivec2 pixel) { return picture.GetPixel(pixel.x, pixel.y); }

  // As a member of the derived class it is built after the engine and destroyed before it.
  testing_support::LogCapture log_;
};

TEST_F(UiPicture, ShapesCoverWhatTheyShould) {
  struct Case {
    const char* Fields;
    /// In pixels from the centre of a square of 200.
    glm::ivec2 Inside;
    glm::ivec2 Outside;
  };
  // The square reaches 100 pixels from its centre. For the round one, (68, 68) is 96 from the
  // centre and (73, 73) is 103. Lengths in the JSON are canvas units, so a ring of 40 is 20 pixels
  // wide: 90 lies in it and 70 in its hole. A quarter fill covers 50 of 200 pixels and ends at
  // -50. Clockwise fills start at the top, and a start of 180 is the bottom.
  const Case cases[] = {
      {R"("radius": 0)", {99, 99}, {100, 99}},
      {R"("radius": "round")", {68, 68}, {73, 73}},
      {R"("radius": [200, 0, 0, 0])", {95, 95}, {-95, 95}},
      {R"("radius": "round", "ring": 40)", {0, 90}, {0, 70}},
      {R"("fillAmount": 0.25)", {-55, 0}, {-45, 0}},
      {R"("fill": "FromTop", "fillAmount": 0.25)", {0, 55}, {0, 45}},
      {R"("fill": "Clockwise", "fillAmount": 0.25)", {50, 5}, {50, -5}},
      {R"("fill": "Anticlockwise", "fillStart": 180, "fillAmount": 0.75)", {-50, 5}, {-50, -5}},
      {R"("sprite": "🟥.emoji")", {0, 0}, {99, 99}},
  };
  engine_.Load(R"({"components": {"Camera": {"clear": "Color", "background": "#000000"}}})");
  for (const Case& shape : cases) {
    Show(std::string(R"({"components": {"UiRect": {"size": 400}, "UiImage": {)") + shape.Fields + "}}}");
    const Image picture = Screenshot();
    EXPECT_GT(At(picture, glm::ivec2(270, 480) + shape.Inside).R, 230) << shape.Fields;
    EXPECT_EQ(At(picture, glm::ivec2(270, 480) + shape.Outside).R, 0) << shape.Fields;
    // Without this the next shape would be drawn over the last one, whose pixels could show at the
    // outside point. The camera's scene stays loaded.
    engine_->GetScenes().UnloadNow(*scene_);
  }
}

TEST_F(UiPicture, ASlicedSpriteKeepsTheWidthOfItsBorder) {
  // Red all round with a green middle third, so the colour of a pixel tells which part of the
  // sprite it came from.
  Image frame(60, 60, Color32{255, 0, 0, 255});
  frame.Paste(Image(20, 20, Color32{0, 255, 0, 255}), 20, 20);
  const auto sprite = Sprite::Of(std::make_shared<Texture>(frame));
  sprite->Border = Vec4(20);
  Show(R"({"name": "Panel", "components": {"UiRect": {"size": [800, 400]}, "UiImage": {}}})");
  Find<UiImage>("Panel").SetSprite(sprite);
  engine_.RunFrames();

  // The panel is 400 by 200 pixels, and its border 10. Stretched whole, the border would be a third of each side.
  const Image picture = Screenshot();
  const glm::ivec2 centre(270, 480);
  // Each point is 5 pixels from an edge of the panel, within the border of 10.
  for (const glm::ivec2 border : {glm::ivec2(195, 0), {-195, 0}, {0, 95}, {-195, -95}}) {
    EXPECT_GT(At(picture, centre + border).R, 240);
  }
  // These are 30 pixels from a side and 20 from the bottom, past the border. In a sprite stretched
  // whole they would be red, as its border would be 133 pixels wide and 67 high.
  for (const glm::ivec2 inside : {glm::ivec2(170, 0), {-170, -80}}) EXPECT_GT(At(picture, centre + inside).G, 240);
}

TEST_F(UiPicture, GroupsFadeAndClipsCut) {
  engine_.Load(R"({"components": {"Camera": {"clear": "Color", "background": "#000000"}}})");
  Show(R"({"components": {"UiRect": {"size": 200}, "UiClip": {}, "UiGroup": {"alpha": 0.5}}, "children": [
    {"components": {"UiRect": {"size": 800}, "UiText": {"text": "I", "size": 1000}}}]})");
  const Image picture = Screenshot();
  // The clip is 100 pixels high around 480 and so ends at 530, between the two points. White
  // letters at half alpha over black give about 128.
  EXPECT_NEAR(At(picture, {270, 525}).R, 128, 2);
  EXPECT_EQ(At(picture, {270, 535}).R, 0);
}

TEST_F(UiPicture, TheGalleryDrawsAndItsButtonsReactToATouch) {
  const std::string gallery = testing_support::SourcePath("platform/engine/ui/Tests/Gallery.json");
  scene_ = &engine_->GetScenes().LoadNow("Gallery", core::Node::Load(gallery));
  engine_.RunFrames();
  const Image resting = Screenshot();
  resting.SavePng(testing_support::ScreenshotPath("ui-gallery.png"));

  for (const char* name : {"Play", "WorldButton"}) {
    // Aims 22 pixels under the button's centre, so that the caption's letters don't colour the
    // sample.
    const Vec2 below_caption = PixelOf(name) - Vec2(0, 22);
    int clicks = 0;
    const Subscription clicked = Find<UiButton>(name).Clicked.Subscribe([&] { ++clicks; });
    Finger(TouchAction::Down, below_caption);
    EXPECT_LT(At(Screenshot(), below_caption).G, At(resting, below_caption).G - 5) << name;
    Finger(TouchAction::Up, below_caption);
    // Gives the button 0.6 seconds to return to its resting look, which must then match exactly.
    engine_.RunFrames(6, 0.1);
    EXPECT_EQ(At(Screenshot(), below_caption), At(resting, below_caption)) << name;
    EXPECT_EQ(clicks, 1) << name;
  }
  EXPECT_THAT(log_.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace tandemere::engine
