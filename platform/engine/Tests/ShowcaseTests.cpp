#include <malloc.h>

#include "platform/core/Files.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Tests/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tandemere::engine {
namespace {

/// Includes the graphics driver's buffers and textures when it renders in software.
int64_t HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

/// The pixels of `picture` that are clearly different in `other`.
std::vector<Color32> PixelsThatDiffer(const Image& picture, const Image& other) {
  std::vector<Color32> pixels;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color32 a = picture.GetPixel(x, y);
      const Color32 b = other.GetPixel(x, y);
      if (std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) > 30) pixels.push_back(a);
    }
  }
  return pixels;
}

class Showcase : public UiFixture {
 protected:
  Showcase() : UiFixture(DisplayMode::Offscreen) {}
  ~Showcase() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  void Load() {
    const std::string path = testing_support::SourcePath("platform/engine/Tests/Showcase.json");
    scene_ = &engine_->GetScenes().LoadNow("Showcase", core::Node::Load(path));
    engine_.RunFrames(2, 0.25);
  }
  Image Screenshot() { return engine_->Get<RenderSystem>().Screenshot(); }

  /// The pixels that a change takes off the screen.
  std::vector<Color32> PixelsLostBy(const std::function<void()>& change) {
    const Image before = Screenshot();
    change();
    return PixelsThatDiffer(before, Screenshot());
  }

  testing_support::LogCapture log_;
};

TEST_F(Showcase, EveryPartOfItReachesThePicture) {
  Load();
  Screenshot().SavePng(testing_support::ScreenshotPath("showcase.png"));

  // The confetti goes first, since it falls at random over everything else.
  EXPECT_GT(PixelsLostBy([this] { Object("Confetti").SetActive(false); }).size(), 500u);

  const Image picture = Screenshot();
  EXPECT_GT(picture.GetPixel(5, 600).R, picture.GetPixel(5, 955).R + 20) << "the sky pales towards the horizon";

  const std::vector<Color32> name = PixelsLostBy([this] { Object("Name").SetActive(false); });
  EXPECT_GT(std::ranges::count_if(name, [](Color32 pixel) { return pixel.R > 245 && pixel.B > 245; }), 300);
  EXPECT_GT(std::ranges::count_if(name, [](Color32 pixel) { return pixel.R > 180 && pixel.B < 90; }), 300)
      << "the apple is red";

  EXPECT_GT(PixelsLostBy([this] { Find<Light>("Sun").CastsShadows = false; }).size(), 2000u);

  auto& top = Find<SkinnedMeshRenderer>("Top");
  const size_t build = core::Require(top.GetMesh()->FindBlendShape("Male_Fat"), "blend shape");
  EXPECT_GT(PixelsLostBy([&] { top.SetBlendShapeWeight(build, 0); }).size(), 500u);

  EXPECT_GT(PixelsLostBy([this] { engine_.RunFrames(1, 0.2); }).size(), 500u) << "the figure moves";
}

TEST_F(Showcase, ItsButtonDarkensUnderAFingerAndClicksWhenThatLifts) {
  Load();
  int clicks = 0;
  const Subscription clicked = Find<UiButton>("Button").Clicked.Subscribe([&] { ++clicks; });
  const glm::ivec2 beside_caption = PixelOf("Button") - Vec2(90, 0);
  const auto green = [&] { return Screenshot().GetPixel(beside_caption.x, beside_caption.y).G; };
  const int resting = green();
  Finger(TouchAction::Down, beside_caption);
  EXPECT_LT(green(), resting - 5);
  EXPECT_EQ(clicks, 0);
  Finger(TouchAction::Up, beside_caption);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Showcase, LoadingAndUnloadingItAHundredTimesLeaksNothing) {
  engine_->Get<Screen>().Width = 108;
  engine_->Get<Screen>().Height = 192;
  engine_->Get<RenderSystem>().SetQualityLevel(1);
  const auto visit = [this] {
    Load();
    const std::weak_ptr<Mesh> mesh = Find<SkinnedMeshRenderer>("Top").GetMesh();
    // The finger is still down when its button goes.
    Finger(TouchAction::Down, PixelOf("Button"));
    engine_->GetScenes().UnloadNow(*scene_);
    Finger(TouchAction::Up, {0, 0});
    engine_->Content().UnloadUnused();
    Screenshot();
    EXPECT_TRUE(mesh.expired());
  };
  // The first visits fill what is meant to stay: shader programs, glyphs and the draw lists' capacity.
  for (int i = 0; i < 10; ++i) visit();
  const int64_t before = HeapBytes();
  for (int i = 0; i < 100; ++i) visit();
  // The allocator's own caches move the figure by a few kilobytes, so this allows about 120 bytes a visit.
  EXPECT_LT(HeapBytes() - before, 12 * 1024);
}

}  // namespace
}  // namespace tandemere::engine
