#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/render/Mesh.h"

namespace tandemere::client::MeshUtility {

enum class SmoothedNormalsChannel : int32_t { VertexColors, Tangents, UV1, UV2, UV3, UV4 };
/// How a normal is laid into a texture-coordinate channel.
enum class SmoothedNormalsUVType : int32_t { FullXYZ, CompressedXY, CompressedZW };

/// A copy of a mesh for outline shading, with one normal for all the vertices that share a position baked into a
/// channel. `format` swaps and negates its axes, as in "-xzy". Null, with a warning, when there is no mesh.
std::shared_ptr<engine::Mesh> CreateSmoothedMesh(const engine::Mesh* original_mesh, std::string_view format,
                                                 SmoothedNormalsChannel channel, SmoothedNormalsUVType uv_type);

/// Packs x and y into the first number, with four bits each, and z into the second.
engine::Vec2 GetCompressedSmoothedNormals(engine::Vec3 smoothed_normal);

}  // namespace tandemere::client::MeshUtility
