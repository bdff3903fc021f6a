#pragma once

#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// Reads an object of named lists of bulges and girth changes, in order.
std::vector<BlendShape> ReadBlendShapes(const Value& shapes, const Rig& rig);

/// Reads a list of bulges; one with "mirror" counts twice.
std::vector<Bulge> ReadBulges(const Value& list);

/// How far the bulges together move a point.
Vec3 Displacement(const std::vector<Bulge>& bulges, Vec3 point);

/// The vertex with the blend shape fully applied.
Vertex Reshaped(const Vertex& vertex, const BlendShape& shape, const Rig& rig);

}  // namespace tandemere::bake
