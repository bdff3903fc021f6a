#pragma once

#include "tools/bake/Model/Model.h"
#include "tools/bake/Model/Shapes.h"

namespace tandemere::bake {

/// Reads an object of named lists of bulges and girth changes, in order.
std::vector<BlendShape> ReadBlendShapes(const Value& shapes, const Rig& rig);

/// Reads a list of bulges; one with "mirror" counts twice.
std::vector<Bulge> ReadBulges(const Value& list);

/// How far the bulges together move a point.
Vec3 Displacement(const std::vector<Bulge>& bulges, Vec3 point);

/// The vertex with the blend shape fully applied.
Vertex Reshaped(const Vertex& vertex, const BlendShape& shape, const Rig& rig);

/// Builds a part's shape with its "divide", "bulges" and "rough" applied, in the part's own space.
Surface BuildSurface(const ShapeKind& kind, const Value& part);

/// Paints a surface and places it in model space.
Mesh PaintSurface(const Surface& surface, const Style& style, const Value& part, const Mat4& placement);

/// Lays a mesh on `target` along an axis (1 or 2), from its positive side: each vertex's coordinate on that axis
/// becomes its height above the target. Returns false if a vertex misses the target.
bool LayOnto(Mesh& mesh, const Mesh& target, const RayCaster& caster, int axis);

/// Weights each vertex to the nearest of `bones`, blending where two are about as near.
void BindToBones(Mesh& mesh, const std::vector<int>& bones, const Rig& rig);

void Append(Mesh& mesh, const Mesh& addition);

std::vector<Triangle> TrianglesOf(const Mesh& mesh);

}  // namespace tandemere::bake
