/*
 * Loads each subject into a scene of its own, measures it at all the requested times, then
 * captures it from each viewpoint and lays the pictures out on one sheet. Measuring comes first
 * because the floor, the cameras and the shadow range are all derived from the extent. Floor and
 * sun sit in the persistent scene and serve all subjects. A subject is unloaded before the next is
 * opened, since a capture draws whatever renderers the system holds.
 */
#include "tools/preview/Studio.h"

#include <fmt/format.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <ranges>

#include "platform/engine/animation/AnimationGraph.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::preview {
namespace {

using namespace engine;

/// Anything wider is taken to be a place, which brings its own ground.
constexpr float kWidestOnFloor = 12;
constexpr Color32 kFloorColor{246, 232, 214};

// The engine gets the clock's address, so the clock has to outlive it.
EngineSettings SettingsFor(const PreviewOptions& options, const core::RealClock& clock) {
  return {.ContentFolder = options.ContentFolder,
          .Display = DisplayMode::Offscreen,
          .SkipUnknownComponents = true,
          .Clock = &clock};
}

std::shared_ptr<Mesh> MakeDisc() {
  constexpr uint32_t kSides = 64;
  MeshData disc{.Name = "Floor", .Positions = {kZero}};
  for (uint32_t side = 0; side < kSides; ++side) {
    disc.Positions.push_back(AngleAxis(360.f * static_cast<float>(side) / kSides, kUp) * kForward);
    // A fan around point 0, with the rim at 1 to 64. The remainder closes the circle: the last
    // side, 63, gives 0, 64, 1.
    disc.Indices.insert(disc.Indices.end(), {0, side + 1, (side + 1) % kSides + 1});
  }
  disc.Colors.assign(disc.Positions.size(), kFloorColor);
  return std::make_shared<Mesh>(std::move(disc));
}

// Needs at least one picture, and all of one size. Five pictures with at most 4 columns make (5 +
// 3) / 4 = 2 rows. The first row gets the greatest y, so picture 0 goes to y = height and picture
// 4 to y = 0.
Image Arrange(const std::vector<Image>& pictures, int most_columns) {
  const int count = static_cast<int>(pictures.size());
  const int columns = std::min(count, most_columns), rows = (count + columns - 1) / columns;
  const int width = pictures.front().Width(), height = pictures.front().Height();
  Image sheet(width * columns, height * rows, kWhite.ToBytes());
  for (int i = 0; i < count; ++i)
    sheet.Paste(pictures[static_cast<size_t>(i)], i % columns * width, (rows - 1 - i / columns) * height);
  return sheet;
}

// Either side may be empty: an empty total takes over the other, and an empty addition changes
// nothing.
void Include(std::optional<Bounds>& total, const std::optional<Bounds>& more) {
  if (!total) total = more;
  if (more) total->Encapsulate(*more);
}

}  // namespace

Studio::Studio(const PreviewOptions& options)
    : options_(options),
      engine_(SettingsFor(options, clock_)),
      floor_(engine_.GetScenes().Persistent().AddObject("Floor")) {
  auto& disc = floor_.Add<MeshRenderer>();
  disc.SetMesh(MakeDisc());
  disc.SetMaterial(std::make_shared<Material>(Shader::BuiltIn("Lit")));
  disc.CastsShadows = false;

  SceneObject& sun = engine_.GetScenes().Persistent().AddObject("Sun");
  sun.SetRotation(Euler(options.Sun));
  sun.Add<Light>();
}

Image Studio::Shoot() {
  std::vector<Image> pictures;
  // Pictures are added by subject, then time, then viewpoint, and that is their order on the
  // sheet.
  for (const std::string& paths : options_.Subjects) ShootSubject(paths, pictures);
  return Arrange(pictures, options_.Columns);
}

void Studio::ShootSubject(const std::string& paths, std::vector<Image>& pictures) {
  Scene& scene = Open(paths);
  // One frame fits all the times, so that movement shows as movement.
  std::optional<Bounds> extent;
  // Counts across all the roots, so that subjects shown together take different colours and start
  // over when the list runs out.
  size_t dressed = 0;
  for (SceneObject* root : scene.Roots()) {
    for (MeshRenderer* renderer : root->GetAllInChildren<MeshRenderer>()) {
      Dress(*renderer, options_.Own[dressed++ % options_.Own.size()]);
    }
    for (const float seconds : options_.Times) {
      // Posing comes before measuring, as a clip can carry a limb beyond the bounds it has at
      // rest.
      Pose(*root, seconds);
      if (root->IsActive()) Include(extent, ModelPreview::Measure(*root));
    }
  }
  // Checked here because everything below dereferences the extent.
  if (!extent) throw core::ContentError(fmt::format("{} has nothing to draw", paths));
  PlaceFloor(*extent);

  RenderSystem& system = engine_.Get<RenderSystem>();
  for (const float seconds : options_.Times) {
    // Poses all the roots before the first capture, so that a picture shows them at the same
    // moment.
    for (SceneObject* root : scene.Roots()) Pose(*root, seconds);
    for (const Viewpoint& viewpoint : options_.Viewpoints) {
      const View view = ViewFrom(viewpoint, *extent);
      // A local copy, so the changes made for an orbit don't carry over to a shot that follows.
      Lighting lighting = system.LightingFor(view);
      if (std::holds_alternative<Orbit>(viewpoint)) {
        // An overview is from further off than the game ever looks.
        lighting.Air.HazeOpacity = 0;
        // Grows with the subject: one of 3 x 4 x 12 has a diagonal of 13 and gets a range of 52.
        lighting.Sun.ShadowRange = glm::length(extent->Size()) * 4;
      }
      pictures.push_back(system.Capture(view, lighting, system.Renderers(), options_.Width, options_.Height));
    }
  }
  fmt::print("{}: {:.2f} x {:.2f} x {:.2f}, {} draw calls and {} triangles with shadows\n", paths, extent->Size().x,
             extent->Size().y, extent->Size().z, system.Statistics().DrawCalls, system.Statistics().Triangles);
  engine_.GetScenes().UnloadNow(scene);
}

// Only the first piece can become the scene itself, and only if its JSON has "objects". Otherwise
// an empty scene is loaded and the piece is added as a copy, like all later ones.
Scene& Studio::Open(const std::string& paths) {
  Scene* scene = nullptr;
  for (const auto piece : std::views::split(paths, '+')) {
    const std::string entry(piece.begin(), piece.end());
    // The fragment is cut off only for the test of the ending, so a path such as kit.json#cube is
    // still read as JSON.
    const core::Node document =
        Assets::WithoutFragment(entry).ends_with(".json") ? engine_.Content().Json(entry) : core::Node();
    const bool is_scene = !scene && document.IsObject() && document.Has("objects");
    if (!scene)
      scene = &engine_.GetScenes().LoadNow("Subject", is_scene ? document : core::Node::Parse(R"({"objects": []})"));
    if (!is_scene) AddCopy(entry, *scene);
  }
  // Empty text has no pieces, so no scene may have been made by now.
  return core::Require(scene, "subject");
}

void Studio::AddCopy(const std::string& entry, Scene& scene) {
  const size_t at = entry.find('@');
  // For "hat.glb@Head" this looks for "Head" among what is already in the scene, so the wearer has
  // to come before the hat.
  SceneObject* parent = at == std::string::npos ? nullptr : scene.Find(entry.substr(at + 1));
  // Passing on a null parent would look the same as having asked for none, so a wrong name is an
  // error.
  if (at != std::string::npos && !parent)
    throw core::ContentError(fmt::format("{}: nothing before it has that object", entry));
  engine_.Content()
      .Load<Template>(entry.substr(0, at))
      ->Instantiate({.Parent = parent, .InScene = &scene, .Active = true});
}

void Studio::Dress(MeshRenderer& renderer, const std::string& own_color) {
  // Comes before the colours, because the material decides which of them goes where. The list has
  // one entry per slot, so every slot is replaced.
  if (!options_.Material.empty()) {
    renderer.SetMaterials(
        MaterialList(renderer.Materials().size(), engine_.Content().Load<Material>(options_.Material)));
  }
  const bool swapped = renderer.GetMaterial() && renderer.GetMaterial()->GetFloat("_SwapReplacement") > 0;
  PropertyBlock block = renderer.GetPropertyBlock();
  // Colours that the content has already set are kept. Normally the first is the skin and the
  // second the part's own; a material with _SwapReplacement above zero exchanges the two.
  if (!block.Has("_Replace_To_1")) block.SetColor("_Replace_To_1", ParseColor(swapped ? own_color : options_.Skin));
  if (!block.Has("_Replace_To_2")) block.SetColor("_Replace_To_2", ParseColor(swapped ? options_.Skin : own_color));
  renderer.SetPropertyBlock(block);

  for (const auto& [name, weight] : options_.BlendShapes) {
    const std::optional<size_t> index = renderer.GetMesh() ? renderer.GetMesh()->FindBlendShape(name) : std::nullopt;
    // A mesh without that shape is passed over, so one option can serve subjects that don't all
    // have it.
    if (index) renderer.SetBlendShapeWeight(*index, weight);
  }
}

void Studio::Pose(SceneObject& root, float seconds) {
  // The loop already visits nested systems, so each simulates only itself; otherwise a child would
  // be run again for its parents.
  for (ParticleSystem* system : root.GetAllInChildren<ParticleSystem>()) system->Simulate(seconds, Reach::Self);
  if (options_.Clip.empty()) return;
  // A root is posed several times, so the animator added the first time is used again. The graph
  // lasts for this call only.
  AnimationGraph graph(root.Get<Animator>() ? *root.Get<Animator>() : root.Add<Animator>());
  ClipNode& clip = graph.AddClip(engine_.Content().Load<AnimationClip>(options_.Clip));
  clip.SetTime(seconds);
  graph.SetOutput(clip);
  graph.Evaluate();
}

void Studio::PlaceFloor(const Bounds& subject) {
  floor_.SetActive(options_.Floor && std::max(subject.Size().x, subject.Size().z) <= kWidestOnFloor);
  // A subject that is modelled high up, as a hat is, gets a floor of its own height.
  const float bottom = subject.Min().y;
  // A subject from 0.3 to 1.9 has a half height of 0.8, so its floor stays at 0 and it is seen to
  // hover. A hat from 1.5 to 1.8 has 0.15, so its floor rises to 1.5. A bottom below zero takes
  // the floor down with it.
  const float height = bottom > 0 && bottom < subject.Extents.y ? 0 : bottom;
  // Sinking the disc slightly keeps it from flickering against an underside at the same height.
  floor_.SetLocalPose({subject.Center.x, height - 0.002f, subject.Center.z}, kIdentity,
                      Vec3(glm::length(subject.Extents) * 1.5f));
}

View Studio::ViewFrom(const Viewpoint& viewpoint, const Bounds& subject) const {
  const float aspect = static_cast<float>(options_.Width) / static_cast<float>(options_.Height);
  View view;
  float field_of_view = ModelPreview().FieldOfView;
  if (const Shot* shot = std::get_if<Shot>(&viewpoint)) {
    view = {.Position = shot->From, .Rotation = LookRotation(shot->To - shot->From)};
    field_of_view = shot->FieldOfView;
  } else {
    const Orbit& orbit = std::get<Orbit>(viewpoint);
    // This is the direction of looking, so at yaw 0 the 180 makes the camera look towards -z, from
    // the subject's front.
    view = ModelPreview{.Direction = Euler(orbit.Pitch, 180 + orbit.Yaw, 0) * kForward, .Orthographic = false}.Frame(
        subject, aspect);
    view.Position.y += orbit.Rise;
    view.Clear = ClearMode::Sky;
    // Zoom acts after the framing and narrows the angle while the camera stays put: 2 halves it.
    field_of_view /= orbit.Zoom;
  }
  // A tenth of the way to the nearest point of the bounds: 0.5 from 5 away. Inside the bounds the
  // distance is 0, and the minimum of 0.1 applies, as the near plane can't be at zero. The
  // position must be final by now.
  const float near = std::max(glm::distance(view.Position, subject.ClosestPoint(view.Position)) / 10, 0.1f);
  view.Projection = glm::perspectiveRH_NO(field_of_view * kDegreesToRadians, aspect, near, 2000.f);
  return view;
}

Color Studio::ParseColor(const std::string& text) const {
  Color color;
  // Goes through the reader for content fields, so palette names work as well as #rrggbb. Quoting
  // first makes any text a valid JSON string.
  ReadField(core::Node::Parse(core::QuoteJson(text), "the command line"), color, {engine_.Content()});
  return color;
}

}  // namespace tandemere::preview
