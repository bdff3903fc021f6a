/*
 * Loads small JSON scenes, runs a frame and compares where rectangles land with numbers worked out
 * by hand. Edges turns a rectangle's world corners into whole canvas units, so most expectations
 * are left, bottom, right and top on a canvas of 1080 by 1920. Layout happens in a frame, so a
 * test that changes a row, a column or the screen runs another one before it looks. Tests that
 * read straight after a change, with no frame between, check that the value is worked out on
 * demand.
 */
#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Layouts.h"
#include "platform/engine/ui/Tests/UiFixture.h"

namespace tandemere::engine {
namespace {

class UiLayoutTest : public UiFixture {
 protected:
  /// Left, bottom, right and top in canvas units from the screen's bottom left.
  std::array<int, 4> Edges(std::string_view name) {
    const Canvas& canvas = Canvas::RootOf(Object(name));
    const std::array<Vec3, 4> corners = Find<UiRect>(name).WorldCorners();
    // Corners 0 and 2 lie opposite each other, bottom left and top right, so together they give
    // all four edges. Dividing pixels by the scale gives canvas units: pixel 270 at a scale of 0.5
    // is unit 540. Rounding lets the tests compare whole numbers exactly.
    const glm::ivec4 edges(
        glm::round(Vec4(canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[2])) / canvas.Scale()));
    return {edges.x, edges.y, edges.z, edges.w};
  }
};

TEST_F(UiLayoutTest, AuthoredRectanglesLandWhereTheySay) {
  // Margins run left, bottom, right, top: [10, 20, 30, 40] leaves 1080 - 30 = 1050 and 1920 - 40 =
  // 1880. Without an anchor a sized rectangle is centred, so the third starts at 540 + 10 - 100 =
  // 450. The pivot of the sixth puts its centre on the screen's left edge, which leaves half of it
  // outside at -50.
  const std::pair<const char*, std::array<int, 4>> cases[] = {
      {R"({})", {0, 0, 1080, 1920}},
      {R"({"margin": [10, 20, 30, 40]})", {10, 20, 1050, 1880}},
      {R"({"size": [200, 100], "position": [10, -20]})", {450, 890, 650, 990}},
      {R"({"size": 100, "anchor": "TopRight", "margin": [30, 40]})", {950, 1780, 1050, 1880}},
      {R"({"height": 100, "anchor": "Bottom", "margin": 20})", {20, 20, 1060, 120}},
      {R"({"size": 100, "anchor": "Left", "pivot": "Center"})", {-50, 910, 50, 1010}},
      {R"({"anchors": [0.5, 0, 1, 0.25]})", {540, 0, 1080, 480}},
  };
  for (const auto& [json, edges] : cases) {
    Show(std::string(R"({"name": "A", "components": {"UiRect": )") + json + "}}");
    EXPECT_EQ(Edges("A"), edges) << json;
  }
}

TEST_F(UiLayoutTest, FollowsTheScreensSizeAndSafeArea) {
  Show(R"({"name": "Safe", "components": {"UiSafeArea": {}}})");
  Screen& screen = engine_->Get<Screen>();
  screen.Width = 1920;
  screen.UnsafeMargins = {100, 0, 0, 20};
  engine_.RunFrames();
  // The scale is still 960 / 1920 = 0.5, so a width of 1920 pixels is 3840 units. The unsafe 100
  // pixels on the left become 200 units, and the 20 at the top leave 1920 - 40 = 1880.
  EXPECT_EQ(Edges("Safe"), (std::array{200, 0, 3840, 1880}));

  // Now the width alone sets the scale: 1920 pixels over 1080 units, which makes 960 pixels 540
  // units high. No frame runs before the check, so the height has to follow at once.
  Find<Canvas>("Screen").MatchHeight = 0;
  EXPECT_FLOAT_EQ(Find<UiRect>("Screen").Height(), 540);
}

TEST_F(UiLayoutTest, MovingTheObjectToAPixelMovesItsRectangleForGood) {
  Show(R"({"name": "Stick", "components": {"UiRect": {"size": 100, "anchor": "BottomLeft", "pivot": "Center"}}})");
  Object("Stick").SetPosition({100, 200, 0});
  // The anchor is the screen's bottom left, so the anchored position is the pixel in canvas units:
  // 100 / 0.5 = 200.
  EXPECT_EQ(Find<UiRect>("Stick").AnchoredPosition(), Vec2(200, 400));
  // Further layouts must keep the moved position and not put the authored one back.
  engine_.RunFrames(2);
  EXPECT_EQ(Object("Stick").Position(), Vec3(100, 200, 0));
  Find<UiRect>("Stick").SetAnchoredPosition({0, 0});
  EXPECT_EQ(Object("Stick").Position(), kZero);
}

TEST_F(UiLayoutTest, RowsShareSpareRoomAndSkipInactiveChildren) {
  Show(
      R"({"components": {"UiRect": {"size": [500, 100], "anchor": "BottomLeft"}, "UiRow": {"padding": 10, "spacing": 20}},
           "children": [{"name": "A", "components": {"UiRect": {"size": 40}}},
                        {"name": "B", "components": {"UiRect": {"flex": 1}}},
                        {"name": "C", "components": {"UiRect": {"flex": 3}}}]})");
  // Inside the padding are 480 units. Two gaps of 20 and A's 40 leave 400, which flex 1 and 3
  // split into 100 and 300. A has a height of its own and is centred in the row, while B and C
  // fill the 80 between the paddings.
  EXPECT_EQ(Edges("A"), (std::array{10, 30, 50, 70}));
  EXPECT_EQ(Edges("B"), (std::array{70, 10, 170, 90}));
  EXPECT_EQ(Edges("C"), (std::array{190, 10, 490, 90}));
  Object("B").SetActive(false);
  engine_.RunFrames();
  // Without B its gap goes too, so C gets all of 480 - 20 - 40 = 420 units.
  EXPECT_EQ(Edges("C"), (std::array{70, 10, 490, 90}));
}

TEST_F(UiLayoutTest, AColumnOfMoreChildrenThanUsualPlacesEachOfThem) {
  // Far more than a layout's lists keep on the stack.
  constexpr int kChildren = 300;
  std::string children;
  for (int i = 0; i < kChildren; ++i) {
    children += (i ? "," : "") + std::string(R"({"name": ")") + std::to_string(i) +
                R"(", "components": {"UiRect": {"height": 5}}})";
  }
  Show(R"({"components": {"UiRect": {"size": [100, 1500], "anchor": "BottomLeft"}, "UiColumn": {}}, "children": [)" +
       children + "]}");
  // The first two, one in the middle and the last. 300 children of 5 units fill the 1500 exactly,
  // so the last one must end at 0.
  for (const int i : {0, 1, 150, kChildren - 1}) {
    EXPECT_EQ(Edges(std::to_string(i)), (std::array{0, 1500 - 5 * (i + 1), 100, 1500 - 5 * i})) << i;
  }
}

TEST_F(UiLayoutTest, AColumnFitsItsWrappedTextAndGridInOneFrame) {
  Show(
      R"({"name": "Column", "components": {"UiRect": {"width": 230, "fit": "Height", "anchor": "BottomLeft"}, "UiColumn": {}},
           "children": [{"name": "Text", "components": {"UiText": {"text": "potato", "size": 40}}},
                        {"components": {"UiGrid": {"cell": 100, "spacing": 30}}, "children": [
                          {"components": {"UiRect": {}}}, {"name": "Second", "components": {"UiRect": {}}},
                          {"name": "Third", "components": {"UiRect": {}}}]}]})");
  // Two cells and a gap, 100 + 30 + 100, just fit the width of 230, so three cells make two rows,
  // also 230 high. The line of text adds 50, which gives 280. Height depends on width here, and
  // all of it must settle within the single frame of Show.
  EXPECT_EQ(Edges("Column"), (std::array{0, 0, 230, 280}));
  EXPECT_EQ(Edges("Second"), (std::array{130, 130, 230, 230}));
  EXPECT_EQ(Edges("Third"), (std::array{0, 0, 100, 100}));

  Find<UiText>("Text").SetText("potato potato");
  engine_.RunFrames();
  // The second word wraps, so the text is two lines of 50 above the grid's 230.
  EXPECT_EQ(Edges("Text"), (std::array{0, 230, 230, 330}));
  // Measured again for a change of format, though the text stays.
  Find<UiText>("Text").SetFontSize(20);
  engine_.RunFrames();
  // At half the font size both words fit on one line of 25.
  EXPECT_EQ(Edges("Text"), (std::array{0, 230, 230, 255}));
}

TEST_F(UiLayoutTest, ARectangleFollowsWhateverComesToHoldItFromAbove) {
  Show(R"({"name": "Box", "components": {"UiRect": {"size": [200, 100]}}, "children": [
             {"name": "Plain", "children": [{"name": "Inner", "components": {"UiRect": {}}}]}]},
           {"name": "Other", "components": {"UiRect": {"size": [300, 300]}}})");
  // Asks for the size afresh at each call, with no frame in between, so a stale cached parent
  // would show.
  const auto size_of_inner = [&] { return Find<UiRect>("Inner").Size(); };
  EXPECT_EQ(size_of_inner(), Vec2(200, 100)) << "through an object without a rectangle";

  // A rectangle given to the object between them, and destroyed again.
  UiRect& between = UiRect::Of(Object("Plain"));
  // Only the width is set, so the height still comes from Box.
  between.SetWidth(50);
  EXPECT_EQ(size_of_inner(), Vec2(50, 100));
  between.DestroyNow();
  EXPECT_EQ(size_of_inner(), Vec2(200, 100));

  // The object between them moved, while all below it is switched off, and so told nothing; then itself moved.
  Object("Plain").SetActive(false);
  Object("Plain").SetParent(&Object("Other"));
  EXPECT_EQ(size_of_inner(), Vec2(300, 300));
  Object("Plain").SetActive(true);
  Object("Inner").SetParent(&Object("Box"));
  EXPECT_EQ(size_of_inner(), Vec2(200, 100));
  // At the root of the scene there is no area to fill, so the size falls to zero.
  Object("Inner").SetParent(nullptr);
  EXPECT_EQ(size_of_inner(), Vec2(0, 0)) << "with nothing above it";
}

TEST_F(UiLayoutTest, ACameraCanvasFillsItsCamerasViewWhereverThatLooks) {
  scene_ = &engine_.Load(R"([
    {"name": "Eye", "position": [5, 2, -3], "rotation": [20, 70, 0], "components": {"Camera": {}}},
    {"components": {"Canvas": {"mode": "Camera", "camera": "Eye"}}, "children": [
      {"name": "A", "components": {"UiRect": {"size": 100, "anchor": "TopLeft"}}}]}])");
  // The camera moves after loading, so the canvas has to follow it in the next frame and not keep
  // the place it was loaded at.
  Object("Eye").SetPosition({-4, 1, 9});
  engine_.RunFrames();
  EXPECT_EQ(Edges("A"), (std::array{0, 1820, 100, 1920}));
}

TEST_F(UiLayoutTest, TextsAreMeasuredAtOnceAndAreMarkupOnlyWhenAuthoredSo) {
  scene_ = &engine_.Load(R"([{"name": "Plain", "components": {"WorldText": {"text": "Ann"}}},
                             {"name": "Rich", "components": {"WorldText": {"rich": true}}}])");
  const Bounds name = Find<WorldText>("Plain").TextBounds();
  EXPECT_FLOAT_EQ(name.Size().y, 0.3125f);
  for (const char* label : {"Plain", "Rich"}) Find<WorldText>(label).SetText("<i>Ann</i>");
  // Plain text shows the tags as letters and so grows much wider. Rich text drops them and must be
  // as wide as the bare name. No frame runs after SetText, so the bounds are measured when asked
  // for.
  EXPECT_GT(Find<WorldText>("Plain").TextBounds().Extents.x, 1.5f * name.Extents.x);
  EXPECT_FLOAT_EQ(Find<WorldText>("Rich").TextBounds().Extents.x, name.Extents.x);
}

}  // namespace
}  // namespace tandemere::engine
