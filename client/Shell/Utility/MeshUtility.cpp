/*
 * Bakes smoothed normals into a copy of a mesh. CreateSmoothedMesh takes the source data by value,
 * merges the normals of vertices at one position, turns them by the matrix from AxesOf and hands
 * them to Bake, which writes them as colours, tangents or texture coordinates. The source mesh is
 * only read.
 */
#include "client/Shell/Utility/MeshUtility.h"

#include "client/Prelude.h"
#include "client/Shell/Logging/Log.h"
#include "platform/core/Numeric.h"
#include "platform/core/Text.h"

namespace tandemere::client::MeshUtility {
namespace {

/// The matrix that a format such as "-xzy" stands for.
Mat3 AxesOf(std::string_view format) {
  // Starts as the identity, so an output that the format doesn't name keeps its own axis and a
  // plus sign.
  std::array sources{0, 1, 2};
  Vec3 signs = kOne;
  int output = 0;
  for (const char letter : ToLowerAscii(format)) {
    if (output == 3) break;
    if (letter == '-') signs[output] = -1;
    if (letter >= 'x' && letter <= 'z') sources[output++] = letter - 'x';
  }
  Mat3 axes(0);
  // The first index is the column, which is the input axis. "-xzy" gives sources 0, 2, 1 and signs
  // -1, 1, 1, so (x, y, z) becomes (-x, z, y).
  for (int row = 0; row < 3; ++row) axes[sources[row]][row] = signs[row];
  return axes;
}

std::vector<Vec3> SmoothedNormals(const MeshData& mesh, const Mat3& axes) {
  // Positions match only when all three floats are equal, so vertices a hair apart keep separate
  // normals.
  const auto key = [](Vec3 position) { return std::array{position.x, position.y, position.z}; };
  std::map<std::array<float, 3>, Vec3> by_position;
  for (size_t i = 0; i < mesh.Positions.size(); ++i) {
    // Reads a normal for each position, so the mesh needs at least as many normals as positions.
    const auto [entry, is_first] = by_position.try_emplace(key(mesh.Positions[i]), mesh.Normals[i]);
    if (!is_first) entry->second = Normalized(entry->second + mesh.Normals[i]);
  }
  std::vector<Vec3> normals;
  normals.reserve(mesh.Positions.size());
  for (const Vec3& position : mesh.Positions) normals.push_back(axes * by_position.at(key(position)));
  return normals;
}

Color32 AsColour(Vec3 normal) {
  // Maps -1..1 to 0..255, since a colour can't hold a negative: -1 gives 0 and 1 gives 255.
  const auto byte = [](float component) { return static_cast<uint8_t>(ToInt((component * 0.5f + 0.5f) * 255)); };
  return {byte(normal.x), byte(normal.y), byte(normal.z)};
}

Vec4 AsUv(Vec3 normal, Vec4 existing, SmoothedNormalsUVType uv_type) {
  switch (uv_type) {
    case SmoothedNormalsUVType::CompressedXY: return {GetCompressedSmoothedNormals(normal), 0, 0};
    // Keeps the first two numbers that the channel already held.
    case SmoothedNormalsUVType::CompressedZW: return {Vec2(existing), GetCompressedSmoothedNormals(normal)};
    default: return {normal, 0};
  }
}

void Bake(MeshData& mesh, const std::vector<Vec3>& normals, SmoothedNormalsChannel channel,
          SmoothedNormalsUVType uv_type) {
  if (channel == SmoothedNormalsChannel::VertexColors) {
    mesh.Colors.resize(normals.size());
    std::ranges::transform(normals, mesh.Colors.begin(), AsColour);
  } else if (channel == SmoothedNormalsChannel::Tangents) {
    mesh.Tangents.resize(normals.size());
    std::ranges::transform(normals, mesh.Tangents.begin(), [](Vec3 normal) { return Vec4(normal, 0); });
  } else {
    std::vector<Vec4>& uvs = mesh.Uvs.at(static_cast<int>(channel) - static_cast<int>(SmoothedNormalsChannel::UV1));
    // Vertices that had no coordinates get zeros, which AsUv may then keep as the existing pair.
    uvs.resize(normals.size(), Vec4(0));
    for (size_t i = 0; i < uvs.size(); ++i) uvs[i] = AsUv(normals[i], uvs[i], uv_type);
  }
}

}  // namespace

std::shared_ptr<Mesh> CreateSmoothedMesh(const Mesh* original_mesh, std::string_view format,
                                         SmoothedNormalsChannel channel, SmoothedNormalsUVType uv_type) {
  if (!original_mesh) {
    TD_LOG_WARNING("The supplied mesh is missing, so no smoothed-normals version of it can be made.");
    return nullptr;
  }
  MeshData copy = original_mesh->Data();
  Bake(copy, SmoothedNormals(copy, AxesOf(format)), channel, uv_type);
  return std::make_shared<Mesh>(std::move(copy));
}

Vec2 GetCompressedSmoothedNormals(Vec3 smoothed_normal) {
  const Vec3 unit = smoothed_normal * 0.5f + 0.5f;
  // Each of x and y becomes a whole number from 0 to 15. For (0, 0, 1) both are 7.5, which rounds
  // to 8, and the result is (136 / 255, 1).
  const Vec2 nibbles = glm::roundEven(Vec2(unit) * 15.f);
  return {(nibbles.x * 16 + nibbles.y) / 255, unit.z};
}

}  // namespace tandemere::client::MeshUtility
