/*
 * Decides from a source's ending what it turns into and which function bakes it. One table drives
 * it all: it pairs each ending with its output endings and a bake function, and the public
 * functions look a source up there. A bake function returns its files in the same order as the
 * table's output endings, so callers can match them by index. To add a kind, add a row and a
 * function that keeps to this.
 */
#include "tools/bake/Content/Recipes.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/bake/Gltf/GltfWriter.h"
#include "tools/bake/Image/Image.h"
#include "tools/bake/Map/MapAssets.h"
#include "tools/bake/Model/ModelRecipe.h"
#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Sound/Sound.h"

namespace tandemere::bake {
namespace {

std::string Triangles(const Model& model) { return fmt::format("{} triangles", Merged(model).Indices.size() / 3); }

Product BakeModel(const Value& recipe, const std::string& name) {
  const Model model = BuildModel(recipe, name);
  return {{ToGlb(model)}, Triangles(model)};
}

Product BakeMap(const Value& recipe, const std::string& name) {
  const Model model = BuildModel(recipe, name);
  const SpawnGrid grid = BuildSpawnGrid(recipe["spawn"], model.Solids);
  // These follow the order of the .map.json row below: model, colliders, environment, ground.
  return {{ToGlb(model), CollidersJson(model.Solids), EnvironmentJson(grid), ToGlb(GroundModel(model.Solids))},
          fmt::format("{}, {} colliders, {} of {} cells usable", Triangles(model), model.Solids.size(),
                      std::ranges::count(grid.Cells, true, &SpawnGrid::Cell::Usable), grid.Cells.size())};
}

Product BakeClip(const Value& recipe, const std::string& name) {
  const Clip clip = BuildClip(recipe.Expanded(), name);
  // The last sample's time serves as the duration, so the clip must have at least one sample.
  return {{ToGlb(clip)}, fmt::format("{:.2f} s", clip.Times.back())};
}

Product BakeImage(const Value& recipe, const std::string&) {
  const Image image = DrawImage(recipe);
  return {{ToPng(image)}, fmt::format("{} x {}", image.Width, image.Height)};
}

Product BakeSound(const Value& recipe, const std::string&) {
  const std::vector<float> samples = SynthesiseSound(recipe.Expanded());
  // The cast makes this a division of floats, so fractions of a second survive.
  return {{ToWav(samples)}, fmt::format("{:.2f} s", static_cast<float>(samples.size()) / kSampleRate)};
}

struct RecipeKind {
  std::string_view Ending;
  std::vector<std::string_view> OutputEndings;
  Product (*Bake)(const Value& recipe, const std::string& name);
};

const std::vector<RecipeKind> kKinds{
    {".model.json", {".glb"}, BakeModel},
    {".map.json", {".glb", ".colliders.json", ".environment.json", ".ground.glb"}, BakeMap},
    {".clip.json", {".glb"}, BakeClip},
    {".image.json", {".png"}, BakeImage},
    {".sound.json", {".wav"}, BakeSound},
    {".rig.json", {}, nullptr},
    {".parts.json", {}, nullptr},
};

const RecipeKind* KindOf(const std::string& source) {
  const auto found =
      std::ranges::find_if(kKinds, [&](const RecipeKind& kind) { return source.ends_with(kind.Ending); });
  // The pointer stays good because the table is constant and lives as long as the program.
  return found == kKinds.end() ? nullptr : &*found;
}

std::string WithoutEnding(const std::string& source, const RecipeKind& kind) {
  return source.substr(0, source.size() - kind.Ending.size());
}

}  // namespace

std::vector<std::string> OutputsOf(const std::string& source) {
  const RecipeKind* kind = KindOf(source);
  // A file of no known kind is its own output. A known kind without output endings gives an empty
  // list instead.
  if (!kind) return {source};
  std::vector<std::string> outputs;
  outputs.reserve(kind->OutputEndings.size());
  for (const std::string_view ending : kind->OutputEndings)
    outputs.push_back(WithoutEnding(source, *kind).append(ending));
  return outputs;
}

bool IsRecipe(const std::string& source) {
  const RecipeKind* kind = KindOf(source);
  // False both for files of no known kind and for rigs and parts, whose Bake is null.
  return kind && kind->Bake;
}

Product BakeRecipe(const std::string& source, Library& library) {
  // Valid only for a source that IsRecipe accepts, as neither the kind nor its Bake is checked
  // here.
  const RecipeKind& kind = *KindOf(source);
  const std::string path = WithoutEnding(source, kind);
  return kind.Bake(Value(library, source), path.substr(path.rfind('/') + 1));
}

}  // namespace tandemere::bake
