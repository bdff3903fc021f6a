/*
 * Checks the client's small helpers one by one: colours, interpolation, camera cropping, smoothed
 * normals, text, cancellation and walks through scene objects. The tests are independent of each
 * other and mostly compare results with values worked out by hand. Those about cameras and scene
 * objects load a small scene into a test engine of their own.
 */
#include "client/Shell/Utility/CameraUtilities.h"
#include "client/Shell/Utility/CancellationTokenSourceContainer.h"
#include "client/Shell/Utility/Colours.h"
#include "client/Shell/Utility/MathHelpers.h"
#include "client/Shell/Utility/MeshUtility.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UiRect.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::client {
namespace {

using namespace ColourUtility;
using testing::ElementsAre;

// Compares the length of the whole difference, not each component. The tolerance leaves room for
// expected values rounded to four places, such as 0.7071.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 2e-3f; }

TEST(Colours, HueSpacesAgreeWithKnownColoursAndConvertBack) {
  struct Case {
    Color Rgb;
    Vec3 Hsv;
    Vec3 Hsl;
  };
  // Hues run from 0 to 1. For (0.2, 0.4, 0.6) the spread is 0.4, so the hue is (4 + (0.2 - 0.4) /
  // 0.4) / 6 = 7/12, and the saturation is 0.4 / 0.6 in HSV but 0.5 in HSL. For (1, 0.6, 0.8) the
  // hue comes to -1/12 and wraps to 11/12. Grey has no hue and gets 0.
  for (const auto& [rgb, hsv, hsl] :
       {Case{{1, 0, 0}, {0, 1, 1}, {1, 1, 0.5f}}, Case{{1, 0.5f, 0}, {1 / 12.f, 1, 1}, {1 / 12.f, 1, 0.5f}},
        Case{{0, 1, 0}, {1 / 3.f, 1, 1}, {1 / 3.f, 1, 0.5f}},
        Case{{0.2f, 0.4f, 0.6f}, {7 / 12.f, 2 / 3.f, 0.6f}, {7 / 12.f, 0.5f, 0.4f}},
        Case{{1, 0.6f, 0.8f}, {11 / 12.f, 0.4f, 1}, {11 / 12.f, 1, 0.8f}},
        Case{{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}, {0, 0, 0.5f}}}) {
    const ColourHSV as_hsv = RGBtoHSV(rgb);
    const ColourHSL as_hsl(rgb);
    EXPECT_THAT(Vec3(as_hsv.H, as_hsv.S, as_hsv.V), IsNear(hsv)) << rgb.ToString();
    EXPECT_THAT(Vec3(as_hsl.H, as_hsl.S, as_hsl.L), IsNear(hsl)) << rgb.ToString();
    EXPECT_THAT(as_hsv.ToRGB().ToVec4(), IsNear(rgb.ToVec4()));
    EXPECT_THAT(as_hsl.ToRGB().ToVec4(), IsNear(rgb.ToVec4()));
  }
  // A hue of 1 is a full turn and gives red, as 0 does.
  EXPECT_EQ(HSVtoRGB({1, 1, 1}), (Color{1, 0, 0}));
}

TEST(Colours, HuesBlendTheShortWayRound) {
  // From 0.9 to 0.2 the short way is 0.3 upwards through 1; half of it leads to 1.05, which wraps
  // to 0.05. The next line crosses 0 downwards in the same way.
  EXPECT_NEAR(ColourHSV::Lerp({0.9f}, {0.2f}, 0.5f).H, 0.05f, 1e-5);
  EXPECT_NEAR(ColourHSL::Lerp({0.1f, 0, 0}, {0.8f, 0, 0}, 0.5f).H, 0.95f, 1e-5);
  // A share above 1 is held at 1, so the result is the second hue.
  EXPECT_NEAR(ColourHSV::Lerp({0.1f}, {0.4f}, 7).H, 0.4f, 1e-5);
}

TEST(Colours, HexadecimalText) {
  // 0.5 * 255 = 127.5 is cut to 127, which is 7F.
  EXPECT_EQ(ColourToHex(Color{1, 0.5f, 0}), "FF7F00");
  EXPECT_EQ(HexToColour("#10203080").ToBytes(), (Color32{16, 32, 48, 128}));
  // Either prefix and either case of letters will do, and without a fourth pair of digits the
  // alpha is 255.
  EXPECT_EQ(HexToColour("0xa0B0c0").ToBytes(), (Color32{160, 176, 192, 255}));
  for (const char* bad : {"", "#1234", "12345g"}) EXPECT_THROW(HexToColour(bad), ArgumentError) << bad;
}

TEST(MathHelpers, WrapsInterpolatesAndRoundsTheStick) {
  using namespace MathHelpers;
  // Positive whole numbers give 1 and not 0, so that a full value doesn't fall back to the start;
  // -1 gives 0. 1e30 is a whole number too, and the infinities give 0.
  for (const auto& [value, wrapped] : {std::pair{2.5f, 0.5f},
                                       {-0.25f, 0.75f},
                                       {1.f, 1.f},
                                       {2.f, 1.f},
                                       {-1.f, 0.f},
                                       {1e30f, 1.f},
                                       {kInfinity, 0.f},
                                       {-kInfinity, 0.f}}) {
    EXPECT_EQ(Wrap01(value), wrapped) << value;
  }
  EXPECT_FLOAT_EQ(TriLerp2(0.5f, 0.5f, 0.5f, 0, 1, 2, 3, 4, 5, 6, 7), 3.5f);
  // Shares are held between 0 and 1, so 9 and -9 act as 1 and 0. With these corner values the
  // three shares weigh 4, 2 and 1: 4 * 1 + 2 * 0 + 1 * 0.25 = 4.25.
  EXPECT_FLOAT_EQ(TriLerp2(9, -9, 0.25f, 0, 1, 2, 3, 4, 5, 6, 7), 4.25f);
  // The 3 is first held at 1, and the corner (1, 1) of the square then lands on the circle at
  // 0.7071 each.
  EXPECT_THAT(MapAxesToCircle({1, 3}), IsNear(Vec2(0.7071f)));
}

TEST(CameraUtilities, ACroppedProjectionFillsTheViewWithWhatLiesBehindTheFrame) {
  testing_support::TestEngine engine;
  const Scene& scene = engine.Load(R"([
    {"name": "Eye", "position": [1, 2, 3], "rotation": [20, 30, 0], "components": {"Camera": {}}},
    {"components": {"Canvas": {"mode": "Camera", "camera": "Eye"}},
     "children": [{"name": "Frame", "components": {"UiRect": {"anchors": [0.5, 0.25, 1, 0.5]}}}]}])");
  engine.RunFrames();
  const auto& camera = *scene.FindComponent<Camera>();
  const auto& frame = scene.Find("Frame")->Require<UiRect>();
  const Rect area = CameraUtilities::RectTransformToScreenSpace(frame, camera);
  // Measured from the middle of the view in shares of its size: the anchors 0.5 to 1 across become
  // 0 to 0.5, and 0.25 to 0.5 upwards become -0.25 to 0.
  EXPECT_THAT(Vec4(area.Min(), area.Max()), IsNear(Vec4(0, -0.25f, 0.5f, 0)));

  const Mat4 cropped = CameraUtilities::GetCroppedProjection(camera, frame) * camera.WorldToCamera();
  // (270, 240) is the frame's lower corner in pixels and (540, 480) its upper one. Under the
  // cropped projection they must land on the corners -1 and 1 of the view.
  EXPECT_THAT(Vec2(ProjectPoint(cropped, camera.ScreenToWorld({270, 240, 10}))), IsNear(Vec2(-1)));
  EXPECT_THAT(Vec2(ProjectPoint(cropped, camera.ScreenToWorld({540, 480, 10}))), IsNear(Vec2(1)));
}

TEST(MeshUtility, VerticesAtOnePlaceShareOneNormalInTheChosenChannel) {
  using namespace MeshUtility;
  using enum SmoothedNormalsChannel;
  using enum SmoothedNormalsUVType;
  // The first two vertices share a place but not a normal, so their smoothed normal is (0.7071,
  // 0.7071, 0). The third stands alone and keeps its own.
  const Mesh mesh({.Positions = {kZero, kZero, kOne},
                   .Normals = {kRight, kUp, kForward},
                   .Uvs = {std::vector(3, Vec4(0.25f))},
                   .Indices = {0, 1, 2}});
  // "-XZY" takes the negated x, then z, then y of that normal.
  const Vec4 shared(-0.7071f, 0, 0.7071f, 0);
  EXPECT_THAT(CreateSmoothedMesh(&mesh, "-XZY", Tangents, FullXYZ)->Data().Tangents,
              ElementsAre(IsNear(shared), IsNear(shared), IsNear(Vec4(0, 1, 0, 0))));
  // Each component goes from -1..1 to 0..255, so 0 becomes 127.5, cut to 127, and 1 becomes 255.
  EXPECT_EQ(CreateSmoothedMesh(&mesh, "", VertexColors, FullXYZ)->Data().Colors[2], (Color32{127, 127, 255}));
  // 7.5 rounds to the even 8, in both halves of the byte.
  EXPECT_THAT(CreateSmoothedMesh(&mesh, "", UV1, CompressedZW)->Data().Uvs[0][2],
              IsNear(Vec4(0.25f, 0.25f, 0x88 / 255.f, 1)));
  EXPECT_EQ(CreateSmoothedMesh(nullptr, "", UV1, FullXYZ), nullptr);
}

TEST(TextUtils, TrimsNamesByTheCharactersThatAReaderSees) {
  // Spaces at the ends go first. The family joined from four emoji counts as one character, so
  // that name has only 8 and stays whole. In the third name the emoji in tenth place is dropped
  // entirely, not cut in two.
  for (const auto& [name, trimmed] : {std::pair{"abcdefghijkl", "abcdefghij..."},
                                      {"  ab ", "ab"},
                                      {"abcdefghi😀kl", "abcdefghi..."},
                                      {"👩‍👩‍👧‍👦 family", "👩‍👩‍👧‍👦 family"}}) {
    EXPECT_EQ(TextUtils::TrimText(name, 10), trimmed);
  }
}

TEST(DebugLogExtensions, ListsEveryEntryOnce) {
  using DebugLogExtensions::ToDebugString;
  EXPECT_EQ(ToDebugString(std::map<std::string, int>{}), "{}");
  EXPECT_EQ(ToDebugString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{a : 1, b : 2}");
  // In a set each element is followed by a comma and a space, even the last, whereas the entries
  // of a map only have them in between.
  EXPECT_EQ(ToDebugString(std::map<std::string, std::set<std::string>>{{"p", {"x", "y"}}}), "{p : [x, y, ]}");
}

TEST(CancellationTokenSourceContainer, GivesAFreshTokenAfterEachCancel) {
  CancellationTokenSourceContainer source;
  // Taken before the cancel, which must reach tokens already handed out but not those asked for
  // later.
  const CancellationToken earlier = source.Token();
  source.Cancel();
  EXPECT_TRUE(earlier.IsCancelled());
  EXPECT_FALSE(source.Token().IsCancelled());
}

TEST(SceneObjectExtensions, GoDepthFirstThroughInactiveObjectsToo) {
  using namespace SceneObjectExtensions;
  testing_support::TestEngine engine;
  SceneObject& top = *engine
                          .Load(R"({"name": "a", "children": [
    {"name": "b", "active": false, "children": [{"name": "c", "components": {"Camera": {}}}]},
    {"name": "d", "components": {"Camera": {}}}]})")
                          .Find("a");
  // "c" lies deeper than "d" and under an inactive parent, yet it is found first.
  EXPECT_EQ(TryGetComponentInChildren<Camera>(top)->Object().Name(), "c");
  std::string order;
  RunRecursively(&top, [&](SceneObject& object) { order += object.Name(); });
  // The starting object is visited too, and each parent before its children.
  EXPECT_EQ(order, "abcd");
  const Camera& added = GetOrAddComponent<Camera>(top);
  // Compared by address: the second call must find the camera that the first one returned, not add
  // another.
  EXPECT_EQ(&GetOrAddComponent<Camera>(top), &added);
}

}  // namespace
}  // namespace tandemere::client
