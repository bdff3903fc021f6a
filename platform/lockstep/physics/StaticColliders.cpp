/*
 * Checks static colliders in two steps: the fields of each one as it is read, then its layer name
 * once the assets can be asked for the known layers.
 */
#include "platform/lockstep/physics/StaticColliders.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/assets/KnownLayers.h"

namespace tandemere::lockstep {

void StaticCollider::Load(const core::Node& node, AssetLoader& loader) {
  loader.ReadFields(node, *this);
  // Equal flags mean that both are given or neither is.
  if (Shape.has_value() == Mesh.has_value()) node.Fail(R"(expected either "Shape" or "Mesh")");
  if (!Mesh) return;
  const auto is_vertex = [&](uint32_t index) { return index < Mesh->Vertices.size(); };
  // With a single vertex, [0, 0, 1] fails because 1 < 1 is false. An empty list passes.
  if (Mesh->Triangles.size() % 3 != 0 || !std::ranges::all_of(Mesh->Triangles, is_vertex)) {
    node["Mesh"]["Triangles"].Fail("expected three vertex indices for each triangle");
  }
}

void StaticColliders::Loaded(const AssetDatabase& assets) {
  for (const StaticCollider& collider : Colliders) {
    if (IsKnownLayer(assets, collider.Layer)) continue;
    throw core::ContentError(
        core::Format(R"(the collider "{0}" is on the unknown layer "{1}")", collider.Name, collider.Layer));
  }
}

}  // namespace tandemere::lockstep
