/*
 * Measures the processor's work for a crowd of avatars and for a room of name plates. The crowd is
 * timed twice: once just for building the view plan, with no display, and once for whole offscreen
 * frames at several quality levels. The name plates are timed for layout and batching together,
 * and then for a single label whose text keeps changing. Both fixtures own an engine and fill its
 * active scene in their constructors, so scene building and loading happen before the timed loops.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Format.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/ViewPlan.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {
namespace {

constexpr std::array kSkinnedParts{"top/hoodie", "bottom/jeans", "shoes/sneakers", "gloves/bare"};
constexpr std::array kHeadParts{"eyes/round",    "nose/button", "mouth/smile", "ears/round",
                                "eyebrows/soft", "hair/bob",    "hat/cap"};

/// Dressed avatars in rows of eight on a floor, all in view and all casting shadows.
class Crowd {
 public:
  Crowd(DisplayMode display, int64_t count) : engine_({.Display = display}), scene_(engine_.GetScenes().Active()) {
    SceneObject& eye = scene_.AddObject("Camera");
    // From a height of 35, a line tilted 30 degrees down meets the floor about 60.6 further on,
    // near z = 5.6. Eight rows of avatars span z = 0 to 14, so a change to the rows' spacing may
    // need a new pose or field of view.
    eye.SetPose({0, 35, -55}, Euler(30, 0, 0));
    eye.Add<Camera>().FieldOfView = 12.7f;
    SceneObject& sun = scene_.AddObject("Sun");
    sun.SetRotation(Euler(50, 30, 0));
    sun.Add<Light>();

    auto& floor = scene_.AddObject("Floor").Add<MeshRenderer>();
    // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way, so
    // they face the same side.
    floor.SetMesh(std::make_shared<Mesh>(MeshData{.Positions = {{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}},
                                                  .Indices = {0, 1, 2, 0, 2, 3}}));
    floor.SetMaterial(engine_.Content().Load<Material>("materials/Toy.json"));
    // The division is between integers and gives the row. Avatar 10 is in column 2 of row 1, at x
    // = 2 - 3.5 = -1.5 and z = 1 * 2 = 2.
    for (int i = 0; i < count; ++i) AddAvatar(Vec3(i % 8 - 3.5f, 0, i / 8 * 2));
  }

  Engine& GetEngine() { return engine_; }
  RenderSystem& System() { return engine_.Get<RenderSystem>(); }

  /// Leaves every bone's world matrix to be worked out again, as animation does.
  void Stir() {
    // The value stays the same; it is the write that matters. Without it, later iterations could
    // find the matrices of the first one still valid and measure less work.
    for (SceneObject* root : scene_.Roots()) root->SetLocalPosition(root->LocalPosition());
  }

 private:
  void AddAvatar(Vec3 position) {
    SceneObject& avatar =
        engine_.Content().Load<Template>("avatars/body/body.glb")->Instantiate({.Position = position});
    // Looked up before the parts are added, so that it is the body's own renderer and not a
    // garment's.
    const auto& body = *avatar.GetInChildren<SkinnedMeshRenderer>();
    // Clothes take over the body's bones and so bend with its skeleton, while the head's parts
    // hang below the head and just move along with it.
    for (const char* part : kSkinnedParts) AddPart<SkinnedMeshRenderer>(avatar, part, body).SetBones(body.Bones());
    for (const char* part : kHeadParts) AddPart<MeshRenderer>(*avatar.FindBelow("Head"), part, body);

    PropertyBlock colors;
    // The hue depends on the place, which gives neighbours different colours. At x = -1.5 and z =
    // 2 the sum is -0.45 + 0.34 = -0.11, which wraps to 0.89.
    colors.SetColor("_Replace_To_2", Color::FromHsv(Repeat(position.x * 0.3f + position.z * 0.17f, 1), 0.6f, 1));
    for (MeshRenderer* renderer : avatar.GetAllInChildren<MeshRenderer>()) {
      renderer->SetPropertyBlock(colors);
      // Index 0 exists just for meshes that have blend shapes, hence the check.
      if (renderer->GetMesh()->BlendShapeCount() > 0) renderer->SetBlendShapeWeight(0, 40);
    }
  }

  template <class T>
  T& AddPart(SceneObject& parent, const std::string& part, const Renderer& body) {
    T& renderer = parent.AddChild(part).Add<T>();
    // The part's name doubles as its path: "hat/cap" loads "avatars/hat/cap.glb".
    renderer.SetMesh(engine_.Content().Load<Mesh>("avatars/" + part + ".glb"));
    renderer.SetMaterials(body.Materials());
    return renderer;
  }

  // Must stay ahead of the scene reference, which is initialised from this engine.
  Engine engine_;
  Scene& scene_;
};

/// Posing, culling and sorting for the view and its shadow map: all that a frame needs before the first GL call.
void PrepareCrowd(benchmark::State& state) {
  Crowd crowd(DisplayMode::None, state.range(0));
  const View view = crowd.System().Cameras().front()->GetView();
  ViewPlan plan;
  for (auto _ : state) {
    crowd.Stir();
    plan.Build(view, crowd.System().LightingFor(view), crowd.System().Renderers(), 1024);
  }
  // Read from the last plan built; it adds the draws of the view to those of the shadow casters.
  state.counters["draws"] = static_cast<double>(plan.Draws().Size() + plan.Casters().Size());
}
BENCHMARK(PrepareCrowd)->ArgName("avatars")->Arg(64)->Unit(benchmark::kMillisecond);

void DrawCrowd(benchmark::State& state) {
  Crowd crowd(DisplayMode::Offscreen, state.range(0));
  crowd.System().SetQualityLevel(static_cast<int>(state.range(1)));
  crowd.GetEngine().RunFrame();  // Compiles the shaders.
  for (auto _ : state) crowd.GetEngine().RunFrame();
  state.counters["triangles"] = static_cast<double>(crowd.System().Statistics().Triangles);
}
// The product gives 2 * 3 = 6 runs. Process time also counts the work of threads other than the
// one that runs the loop.
BENCHMARK(DrawCrowd)
    ->ArgNames({"avatars", "quality"})
    ->ArgsProduct({{4, 64}, {0, 1, 2}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

/// A full room's name plates, each on a world canvas of its own.
class NamePlates {
 public:
  NamePlates() : engine_({}) {
    for (int i = 0; i < 64; ++i) {
      SceneObject& plate = engine_.GetScenes().Active().AddObject("Plate");
      plate.Add<Canvas>().Mode = CanvasMode::World;
      // Overwritten by the next plate, so after the loop it points to the label of plate 63.
      name_ = engine_.Content().Load<Template>("ui/Chip.json")->Instantiate(plate).GetInChildren<UiText>();
      name_->SetText(core::Format("Player {0} 🎣", i));
    }
  }

  UiText& LastName() { return *name_; }

  void LayOutAndBatch() {
    const UiSystem& ui = engine_.Get<UiSystem>();
    // The list is a member that outlives the call; without clearing it, batches would pile up from
    // one iteration to the next.
    batches_.Clear();
    for (Canvas* canvas : ui.CanvasesBackToFront()) {
      canvas->Refresh();
      UiTarget target{batches_, ui.Materials(true)};
      canvas->DrawTree(target);
    }
  }

 private:
  Engine engine_;
  UiText* name_ = nullptr;
  BatchList batches_;
};

void NamePlatesLaidOutAndBatched(benchmark::State& state) {
  NamePlates plates;
  for (auto _ : state) plates.LayOutAndBatch();
}
BENCHMARK(NamePlatesLaidOutAndBatched)->Unit(benchmark::kMicrosecond);

void TextChangedAndArranged(benchmark::State& state, const char* pattern) {
  NamePlates plates;
  int number = 0;
  for (auto _ : state) {
    // The number grows so that the text differs in each iteration and an earlier arrangement can't
    // be reused.
    plates.LastName().SetText(core::Format(pattern, ++number));
    benchmark::DoNotOptimize(plates.LastName().TextArea());
  }
}
BENCHMARK_CAPTURE(TextChangedAndArranged, Latin, "Score: {0}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextChangedAndArranged, Mixed, "مرحبا يا علي 👋 {0}")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tandemere::engine
