#include "platform/lockstep/physics/StaticColliders.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/assets/SimulationConfig.h"

namespace tandemere::lockstep {

void StaticCollider::Load(const core::Node& node, AssetLoader& loader) {
  loader.ReadFields(node, *this);
  if (Shape.has_value() == Mesh.has_value()) node.Fail(R"(expected either "Shape" or "Mesh")");
  if (!Mesh) return;
  const auto is_vertex = [&](uint32_t index) { return index < Mesh->Vertices.size(); };
  if (Mesh->Triangles.size() % 3 != 0 || !std::ranges::all_of(Mesh->Triangles, is_vertex)) {
    node["Mesh"]["Triangles"].Fail("expected three vertex indices for each triangle");
  }
}

void StaticColliders::Loaded(const AssetDatabase& assets) {
  // A session chooses its map and its configuration apart, so here any configuration's layers will do.
  std::vector<std::string> layers;
  for (const auto& asset : assets.All()) {
    const auto* config = dynamic_cast<const SimulationConfig*>(asset.get());
    if (config) layers.insert(layers.end(), config->Layers.begin(), config->Layers.end());
  }
  for (const StaticCollider& collider : Colliders) {
    if (std::ranges::find(layers, collider.Layer) != layers.end()) continue;
    throw core::ContentError(
        core::Format(R"(the collider "{0}" is on the unknown layer "{1}")", collider.Name, collider.Layer));
  }
}

}  // namespace tandemere::lockstep
