/*
 * Reads a glTF file into a Model, and takes framed pictures of scene objects. Load reads the
 * materials first, since parts pick theirs from that list by index, and then makes one part per
 * mesh and one node per node, so the file's indices serve for Parts and Nodes as they are.
 * MeshReader joins the primitives of a mesh into shared vertex and index lists, converting them to
 * the engine's space on the way. ModelPreview measures the enabled renderers, fits a view around
 * them and has the RenderSystem capture it.
 */
#include "platform/engine/render/Model.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <numeric>

#include "platform/core/Errors.h"
#include "platform/core/Numeric.h"
#include "platform/engine/render/GltfFile.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::engine {
namespace {

using Attributes = std::map<std::string, int>;

/// glTF's colours are linear.
Color FromLinear(const Vec4& linear) { return Color::FromVec4(glm::convertLinearToSRGB(linear)); }
Vec3 Mirrored(const Vec4& vector) { return GltfFile::ToEngine(Vec3(vector)); }

// Overwrites only as many leading components as there are numbers: {2, 3, 4} over (1, 1, 1, 1)
// gives (2, 3, 4, 1), and an empty list leaves the default whole. Numbers after the fourth are
// ignored.
Vec4 VectorOr(const std::vector<double>& numbers, Vec4 vector) {
  for (size_t i = 0; i < std::min<size_t>(numbers.size(), 4); ++i)
    vector[static_cast<int>(i)] = static_cast<float>(numbers[i]);
  return vector;
}

// Nodes and bones both get their names here, so a nameless joint 7 is "Node7" in both and can
// still be found by name.
std::string NameOf(const GltfFile& file, int node) {
  const std::string& name = file.At(file.Document().nodes, node).name;
  return name.empty() ? fmt::format("Node{}", node) : name;
}

/// Joins the primitives of one of the file's meshes, each of which becomes a sub-mesh.
class MeshReader {
 public:
  MeshReader(const GltfFile& file, const tinygltf::Mesh& mesh) : file_(file), mesh_(mesh) { data_.Name = mesh.name; }

  // AppendVertices has to come first for each primitive, because it sets first_vertex_ and the new
  // vertex count that the other steps measure against. The data is moved out at the end, so a
  // reader serves for one call.
  MeshData Read(const tinygltf::Skin* skin) {
    NameBlendShapes();
    for (const tinygltf::Primitive& primitive : mesh_.primitives) {
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES) file_.Fail("only triangle lists can be drawn");
      AppendVertices(primitive.attributes);
      if (skin) AppendWeights(primitive.attributes);
      AppendBlendShapes(primitive.targets);
      AppendTriangles(primitive.indices);
    }
    // One primitive without normals drops them for the whole mesh, rather than leaving blanks
    // among real ones.
    if (lacks_normals_) data_.Normals.clear();
    if (skin) ReadBones(*skin);
    return std::move(data_);
  }

 private:
  /// Extends a channel over the current primitive. One that only some primitives have is `blank` in the others.
  template <class T, class Convert>
  void Append(std::vector<T>& channel, const Attributes& attributes, const std::string& name, const T& blank,
              Convert convert, const Vec4& fill = Vec4(0)) {
    // Say the first primitive has 4 vertices and no colours, and the second has 3 with colours.
    // The channel is first filled with 4 blanks, then gets the 3 colours, which makes 7 like the
    // positions. The other way round, the second primitive adds blanks. A channel that no
    // primitive has stays empty.
    if (const auto found = attributes.find(name); found != attributes.end()) {
      channel.resize(first_vertex_, blank);
      std::ranges::transform(file_.ReadVectors(found->second, fill), std::back_inserter(channel), convert);
      if (channel.size() != data_.Positions.size()) file_.Fail(fmt::format("{} has the wrong length", name));
    } else if (!channel.empty()) {
      channel.resize(data_.Positions.size(), blank);
    }
  }

  void AppendVertices(const Attributes& attributes) {
    if (!attributes.contains("POSITION")) file_.Fail("a primitive has no positions");
    first_vertex_ = data_.Positions.size();
    lacks_normals_ |= !attributes.contains("NORMAL");
    Append(data_.Positions, attributes, "POSITION", kZero, Mirrored);
    Append(data_.Normals, attributes, "NORMAL", kUp, Mirrored);
    // Mirroring reverses the handedness of the tangent frame, which w holds as a sign, so w is
    // negated too.
    Append(data_.Tangents, attributes, "TANGENT", Vec4(0),
           [](Vec4 tangent) { return Vec4(Mirrored(tangent), -tangent.w); });
    Append(
        data_.Colors, attributes, "COLOR_0", kWhite.ToBytes(), [](Vec4 color) { return FromLinear(color).ToBytes(); },
        Vec4(1));
    // The file counts a texture's rows from the top. The other sets aren't positions in a texture.
    Append(data_.Uvs[0], attributes, "TEXCOORD_0", Vec4(0), [](Vec4 uv) { return Vec4(uv.x, 1 - uv.y, 0, 0); });
    for (size_t set = 1; set < data_.Uvs.size(); ++set) {
      Append(data_.Uvs[set], attributes, fmt::format("TEXCOORD_{}", set), Vec4(0), std::identity());
    }
  }

  void AppendWeights(const Attributes& attributes) {
    // Done before the early return, so that a primitive without joints still has one entry per
    // vertex and later ones start at the right place.
    data_.Skin.resize(data_.Positions.size());
    if (!attributes.contains("JOINTS_0") || !attributes.contains("WEIGHTS_0")) return;
    const std::vector<Vec4> bones = file_.ReadVectors(attributes.at("JOINTS_0"));
    const std::vector<Vec4> weights = file_.ReadVectors(attributes.at("WEIGHTS_0"));
    if (bones.size() != data_.Skin.size() - first_vertex_ || weights.size() != bones.size()) {
      file_.Fail("JOINTS_0 or WEIGHTS_0 has the wrong length");
    }
    for (size_t i = 0; i < bones.size(); ++i) {
      const float total = glm::dot(weights[i], Vec4(1));
      // Skips vertices whose weights add up to 0, which would divide by zero, and also NaN, for
      // which a plain `total <= 0` would be false.
      if (!(total > 0)) continue;
      BoneWeights& vertex = data_.Skin[first_vertex_ + i];
      // Scales the weights to add up to 1: (1, 1, 0, 0) becomes (0.5, 0.5, 0, 0).
      vertex.Weights = weights[i] / total;
      for (int k = 0; k < 4; ++k) vertex.Bones[static_cast<size_t>(k)] = core::ToInt<uint8_t>(bones[i][k]);
    }
  }

  void NameBlendShapes() {
    // The shapes are counted on the first primitive, so there has to be one.
    if (mesh_.primitives.empty()) return;
    const tinygltf::Value names = mesh_.extras.Has("targetNames") ? mesh_.extras.Get("targetNames") : tinygltf::Value();
    for (size_t i = 0; i < mesh_.primitives.front().targets.size(); ++i) {
      // Without a list of names the length is 0 and every shape is numbered. A list that is too
      // short names the first shapes, and the rest become "Shape2" and so on.
      const bool named = i < names.ArrayLen();
      data_.BlendShapes.push_back(
          {named ? names.Get(static_cast<int>(i)).Get<std::string>() : fmt::format("Shape{}", i)});
    }
  }

  void AppendBlendShapes(const std::vector<Attributes>& targets) {
    // Target i of every primitive extends the same shape i, so the counts have to agree.
    if (targets.size() != data_.BlendShapes.size()) file_.Fail("a mesh's primitives differ in their blend shapes");
    for (size_t i = 0; i < targets.size(); ++i) {
      Append(data_.BlendShapes[i].Positions, targets[i], "POSITION", kZero, Mirrored);
      // These are offsets from the base normals, so the blank is zero here and not up.
      Append(data_.BlendShapes[i].Normals, targets[i], "NORMAL", kZero, Mirrored);
    }
  }

  void AppendTriangles(int accessor) {
    std::vector<float> indices(data_.Positions.size() - first_vertex_);
    if (accessor >= 0) {
      indices = file_.ReadFloats(accessor);
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      std::iota(indices.begin(), indices.end(), 0.f);
    }
    const size_t first = data_.Indices.size();
    // One or two indices left over at the end make no triangle and are dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // The file's triangles run anticlockwise.
      for (const size_t corner : {i, i + 2, i + 1}) {
        // The file counts from the primitive's own first vertex, the joined mesh from its very
        // first. With first_vertex_ at 4, the triangle 0, 1, 2 becomes 4, 6, 5.
        data_.Indices.push_back(core::ToInt<uint32_t>(static_cast<double>(first_vertex_) + indices[corner]));
      }
    }
    // Added even when there are no triangles, so that sub-mesh i stays primitive i and keeps its
    // material.
    data_.SubMeshes.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(data_.Indices.size() - first)});
  }

  void ReadBones(const tinygltf::Skin& skin) {
    for (const int joint : skin.joints) data_.BoneNames.push_back(NameOf(file_, joint));
    data_.BindPoses.assign(skin.joints.size(), Mat4(1));
    // Without matrices in the file, every bind pose stays the identity.
    if (skin.inverseBindMatrices < 0) return;
    const std::vector<float> numbers = file_.ReadFloats(skin.inverseBindMatrices);
    if (numbers.size() < skin.joints.size() * 16) file_.Fail("a skin has too few bind matrices");
    for (size_t i = 0; i < skin.joints.size(); ++i)
      data_.BindPoses[i] = GltfFile::ToEngine(glm::make_mat4(&numbers[i * 16]));
  }

  const GltfFile& file_;
  const tinygltf::Mesh& mesh_;
  MeshData data_;
  size_t first_vertex_ = 0;
  bool lacks_normals_ = false;
};

std::shared_ptr<Texture> ReadTexture(const GltfFile& file, int index) {
  const tinygltf::Model& document = file.Document();
  const tinygltf::Texture& texture = file.At(document.textures, index);
  // Only wrapS decides. A texture without a sampler repeats, and so does any mode other than
  // clamping to the edge.
  const bool repeat =
      texture.sampler < 0 || file.At(document.samplers, texture.sampler).wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
  return std::make_shared<Texture>(Image::Decode(file.At(document.images, texture.source).image),
                                   Sampling{.Repeat = repeat});
}

std::shared_ptr<Material> ReadMaterial(const GltfFile& file, const tinygltf::Material& source) {
  // Alpha mode MASK counts as transparent too, which also keeps such a material out of the shadows
  // in MeshRenderer::AddDraws.
  const RenderState state{.Pass = source.alphaMode == "OPAQUE" ? RenderPass::Opaque : RenderPass::Transparent,
                          .DoubleSided = source.doubleSided};
  const bool unlit = source.extensions.contains("KHR_materials_unlit");
  auto material = std::make_shared<Material>(Shader::BuiltIn(unlit ? "Unlit" : "Lit"), state);
  const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
  material->SetColor("_Color", FromLinear(VectorOr(surface.baseColorFactor, Vec4(1))));
  if (surface.baseColorTexture.index >= 0)
    material->SetTexture("_MainTex", ReadTexture(file, surface.baseColorTexture.index));
  return material;
}

/// The file's materials, and after them the one for primitives that name none.
std::vector<std::shared_ptr<Material>> ReadMaterials(const GltfFile& file, const Model::MaterialFinder& find) {
  std::vector<std::shared_ptr<Material>> materials;
  for (const tinygltf::Material& source : file.Document().materials) {
    const std::shared_ptr<Material> stand_in = find(source.name);
    materials.push_back(stand_in ? stand_in : ReadMaterial(file, source));
  }
  // Always last, where ReadPart gets it with back(); it also means that the list is never empty.
  materials.push_back(std::make_shared<Material>(Shader::BuiltIn("Lit")));
  return materials;
}

// In glTF the skin belongs to the node and not to the mesh. The first node that shows this mesh
// with a skin decides the bones for all; with no such node the mesh is read without weights.
const tinygltf::Skin* SkinOf(const GltfFile& file, int mesh) {
  for (const tinygltf::Node& node : file.Document().nodes) {
    if (node.mesh == mesh && node.skin >= 0) return &file.At(file.Document().skins, node.skin);
  }
  return nullptr;
}

Model::Part ReadPart(const GltfFile& file, int index, const std::vector<std::shared_ptr<Material>>& materials) {
  const tinygltf::Mesh& mesh = file.At(file.Document().meshes, index);
  Model::Part part;
  try {
    part.Mesh = std::make_shared<Mesh>(MeshReader(file, mesh).Read(SkinOf(file, index)));
  } catch (const core::ArgumentError& error) {
    file.Fail(error.what());
  }
  for (const tinygltf::Primitive& primitive : mesh.primitives) {
    part.Materials.push_back(primitive.material < 0 ? materials.back() : file.At(materials, primitive.material));
  }
  // The file's weights run from 0 to 1 and the engine's from 0 to 100, so 0.25 becomes 25.
  for (const double weight : mesh.weights) part.BlendShapeWeights.push_back(static_cast<float>(weight * 100));
  return part;
}

// The lengths of the columns are the scale. A negative determinant means that the matrix mirrors,
// which is always put on x: scales of (2, -3, 4) come out as (-2, 3, 4) with a half turn about z,
// which is the same transform. Shear has no place in a node and is lost.
void Decompose(const Mat4& matrix, Model::Node& node) {
  const Mat3 axes(matrix);
  node.Position = matrix[3];
  node.Scale = {glm::length(axes[0]) * Sign(glm::determinant(axes)), glm::length(axes[1]), glm::length(axes[2])};
  node.Rotation = LookRotation(axes[2], axes[1]);
}

Model::Node ReadNode(const GltfFile& file, int index) {
  const tinygltf::Node& source = file.At(file.Document().nodes, index);
  // Called only for its check, as FindPart later uses the index on Parts without one.
  if (source.mesh >= 0) file.At(file.Document().meshes, source.mesh);
  const Vec4 turn = VectorOr(source.rotation, {0, 0, 0, 1});
  // The file stores a rotation as x, y, z, w, while the quaternion's constructor takes w first.
  Model::Node node{.Name = NameOf(file, index),
                   .Position = Mirrored(VectorOr(source.translation, Vec4(0))),
                   .Rotation = GltfFile::ToEngine(Quat(turn.w, turn.x, turn.y, turn.z)),
                   .Scale = VectorOr(source.scale, Vec4(1)),
                   .Part = source.mesh,
                   .Children = source.children};
  if (source.skin >= 0) node.Bones = file.At(file.Document().skins, source.skin).joints;
  for (const int bone : node.Bones) file.At(file.Document().nodes, bone);
  // A matrix replaces the position, rotation and scale read above.
  if (source.matrix.size() == 16) Decompose(GltfFile::ToEngine(Mat4(glm::make_mat4(source.matrix.data()))), node);
  return node;
}

/// Also makes sure that what hangs from the roots is a tree, so that walking it ends.
std::vector<int> FindRoots(const GltfFile& file) {
  const tinygltf::Model& document = file.Document();
  // Counts each node's parents. Nobody has more than one and the roots have none, so no cycle can
  // be reached from a root: each node of a cycle already has its parent within it.
  std::vector<int> parents(document.nodes.size(), 0);
  for (const tinygltf::Node& node : document.nodes) {
    for (const int child : node.children) {
      if (file.At(parents, child) > 0) file.Fail("a node has two parents");
      ++parents[static_cast<size_t>(child)];
    }
  }
  // A file without scenes has no roots, though its parts and nodes are still loaded.
  if (document.scenes.empty()) return {};
  // An unset default scene is negative, which becomes the first scene.
  const std::vector<int>& roots = file.At(document.scenes, std::max(document.defaultScene, 0)).nodes;
  for (const int root : roots) {
    if (file.At(parents, root) > 0) file.Fail("a root of the scene has a parent");
  }
  return roots;
}

}  // namespace

Model Model::Load(const std::string& path, const MaterialFinder& find_material) {
  const GltfFile file(path);
  const std::vector<std::shared_ptr<Material>> materials = ReadMaterials(file, find_material);
  Model model{.Roots = FindRoots(file)};
  for (int i = 0; i < std::ssize(file.Document().meshes); ++i) model.Parts.push_back(ReadPart(file, i, materials));
  for (int i = 0; i < std::ssize(file.Document().nodes); ++i) model.Nodes.push_back(ReadNode(file, i));
  return model;
}

// Mesh names are all tried before node names, so a mesh wins over a node of the same name. The
// result points into Parts and lasts only as long as the model does.
const Model::Part* Model::FindPart(std::string_view name) const {
  for (const Part& part : Parts) {
    if (name.empty() || part.Mesh->Name() == name) return &part;
  }
  for (const Node& node : Nodes) {
    if (node.Part >= 0 && node.Name == name) return &Parts[static_cast<size_t>(node.Part)];
  }
  return nullptr;
}

namespace {

// Keeps the frame from shrinking to nothing around an empty box, or with a Padding of -1 or less,
// which would make the projection divide by zero.
constexpr float kSmallestFrame = 1e-3f;

std::vector<Renderer*> EnabledRenderers(const SceneObject& model) {
  std::vector<Renderer*> renderers = model.GetAllInChildren<Renderer>();
  std::erase_if(renderers, [](const Renderer* renderer) { return !renderer->IsEnabled(); });
  return renderers;
}

}  // namespace

std::optional<Bounds> ModelPreview::Measure(const SceneObject& model) {
  std::optional<Bounds> total;
  for (const Renderer* renderer : EnabledRenderers(model)) {
    const std::optional<Bounds> bounds = renderer->WorldBounds();
    if (!bounds) continue;
    // Starting from the first box, rather than an empty one, keeps the world's origin out of the
    // result.
    if (!total) total = bounds;
    total->Encapsulate(*bounds);
  }
  return total;
}

View ModelPreview::Frame(const Bounds& bounds, float aspect) const {
  View view{.Rotation = LookRotation(Direction), .Clear = ClearMode::Color, .Background = Background};
  // Turning the box into the camera's axes makes its extents half the width, height and depth that
  // the camera sees.
  const Vec3 seen = bounds.Transformed(glm::mat4_cast(glm::inverse(view.Rotation))).Extents;
  // The tighter side decides. Extents of 3 across and 1 up at an aspect of 2 need max(1, 1.5), so
  // half the height is 1.5 and half the width is 3.
  const float half_height = std::max(std::max(seen.y, seen.x / aspect) * (1 + Padding), kSmallestFrame);
  const float field = FieldOfView * kDegreesToRadians;
  // The distance from the camera to the front of the box. In perspective it is where the frame is
  // exactly half_height tall each way, so the front face fits and what lies behind looks smaller.
  const float gap = Orthographic ? 1 : half_height / std::tan(field / 2);
  // Twice the distance to the back of the box: with a gap of 1 and a half depth of 2, the box ends
  // at 5 and the view at 10.
  const float far = 2 * (gap + seen.z * 2);
  view.Position = bounds.Center + view.Rotation * Vec3(Offset, -gap - seen.z);
  view.Projection =
      Orthographic ? glm::orthoRH_NO(-half_height * aspect, half_height * aspect, -half_height, half_height, 0.f, far)
                   : glm::perspectiveRH_NO(field, aspect, gap / 2, far);
  return view;
}

Image ModelPreview::Render(const SceneObject& model, int width, int height) const {
  ModelPreview in_world = *this;
  // Direction is in the model's space, so turning the object in the world doesn't change which
  // side is seen.
  in_world.Direction = model.Rotation() * Direction;
  const View view =
      in_world.Frame(Measure(model).value_or(Bounds()), static_cast<float>(width) / static_cast<float>(height));
  RenderSystem& system = model.GetEngine().Get<RenderSystem>();
  // The picture mustn't depend on the place that happens to be loaded.
  const Lighting lighting{.Air = {.HazeOpacity = 0}, .Sun = system.LightingFor(view).Sun};
  return system.Capture(view, lighting, EnabledRenderers(model), width, height);
}

}  // namespace tandemere::engine
