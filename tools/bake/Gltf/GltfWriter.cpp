/*
 * Turns a model or an animation clip into a binary glTF file held in memory. Document fills a
 * tinygltf model step by step: each Add method appends its item and returns the index by which
 * later items refer to it, so whatever is referred to has to be added first. All numbers end up in
 * one shared buffer through AddData, and everything spatial passes through Flipped on the way.
 * Bytes encodes the result once the model or clip is in.
 */
#include "tools/bake/Gltf/GltfWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "platform/core/Errors.h"
#include "tools/bake/Model/PartMesh.h"

namespace tandemere::bake {
namespace {

// For buffer views that hold neither vertex attributes nor indices, such as key times and inverse
// bind matrices, for which glTF wants no target.
constexpr int kNoTarget = 0;

// Mirroring in x keeps turns about x and reverses those about y and z. A quarter turn about y, (0,
// 0.71, 0, 0.71), therefore becomes (0, -0.71, 0, 0.71) in the overload for rotations.
Vec3 Flipped(Vec3 vector) { return {-vector.x, vector.y, vector.z}; }

/// As glTF's x, y, z, w.
Vec4 Flipped(Quat rotation) { return {rotation.x, -rotation.y, -rotation.z, rotation.w}; }

// Calls through std::invoke, so `project` may be a lambda or a pointer to a member such as
// &Vertex::Weights. The decay makes the result a vector of values even where the projection
// returns a reference.
template <class Item, class Projection>
auto Collect(const std::vector<Item>& items, Projection project) {
  std::vector<std::decay_t<std::invoke_result_t<Projection, const Item&>>> values;
  values.reserve(items.size());
  for (const Item& item : items) values.push_back(std::invoke(project, item));
  return values;
}

template <class Item>
int Push(std::vector<Item>& list, Item item) {
  list.push_back(std::move(item));
  return static_cast<int>(list.size() - 1);
}

/// The component type and the shape under which glTF knows a type.
template <class T>
constexpr std::pair<int, int> LayoutOf() {
  // A type without a line here falls through to the float scalar at the end, which is meant for
  // plain floats. A new element type needs its own line, or its bytes would be labelled wrongly.
  if (std::is_same_v<T, uint16_t>) return {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR};
  if (std::is_same_v<T, uint32_t>) return {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR};
  if (std::is_same_v<T, glm::u8vec4>) return {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4};
  if (std::is_same_v<T, Vec2>) return {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2};
  if (std::is_same_v<T, Vec3>) return {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3};
  if (std::is_same_v<T, Vec4>) return {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4};
  if (std::is_same_v<T, Mat4>) return {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4};
  return {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR};
}

/// One glTF file being put together.
class Document {
 public:
  // AddNode puts nodes without a parent into scene 0, so the scene has to exist from the start.
  Document() {
    file_.asset.generator = "tandemere-bake";
    file_.scenes.emplace_back();
    file_.defaultScene = 0;
  }

  // The model's nodes are added before any bones, so that node i of the model is also node i of
  // the file; the second loop relies on this. A parent has to come before its children in the
  // list.
  void AddModel(const Model& model) {
    for (const ModelNode& node : model.Nodes) {
      // Nodes hold their pose in model space while glTF wants it relative to the parent. A node
      // without a parent is measured from node 0, so node 0 itself lands at the origin unturned.
      // With an unturned parent at (1, 0, 0), a child at (1, 2, 0) gets (0, 2, 0).
      const ModelNode& parent = model.Nodes[std::max(node.Parent, 0)];
      const Quat into_parent = glm::inverse(parent.Rotation);
      AddNode(node.Name, node.Parent, into_parent * (node.Position - parent.Position), into_parent * node.Rotation);
    }
    const int skin = model.Rig.Bones.empty() ? -1 : AddSkin(model.Rig);
    for (size_t i = 0; i < model.Nodes.size(); ++i) {
      if (model.Nodes[i].Meshes.empty()) continue;
      file_.nodes[i].mesh = AddMesh(model, model.Nodes[i]);
      file_.nodes[i].skin = skin;
    }
  }

  // The clip needs at least one key time, and one track for each bone in the rig's order.
  void AddClip(const Clip& clip) {
    const std::vector<int> nodes = AddBones(clip.Rig);
    const int times = AddData(clip.Times, kNoTarget);
    // glTF requires the smallest and largest value on an animation's time accessor. First and last
    // serve for that because key times ascend.
    file_.accessors[times].minValues = {clip.Times.front()};
    file_.accessors[times].maxValues = {clip.Times.back()};
    tinygltf::Animation& animation = file_.animations.emplace_back();
    animation.name = clip.Name;
    // glTF has no field for looping, so the flag travels in the extras.
    animation.extras = tinygltf::Value(tinygltf::Value::Object{{"loop", tinygltf::Value(clip.Loops)}});
    const auto add_channel = [&](int node, const char* path, const auto& values) {
      tinygltf::AnimationSampler sampler;
      // All channels share one accessor of times, so each track that is written needs one value
      // for every time.
      sampler.input = times;
      // The generic lambda picks the overload of Flipped by type: rotations come out as Vec4,
      // positions as Vec3.
      sampler.output = AddData(Collect(values, [](auto value) { return Flipped(value); }), kNoTarget);
      tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
      channel.sampler = Push(animation.samplers, sampler);
      channel.target_node = node;
      channel.target_path = path;
    };
    for (size_t bone = 0; bone < nodes.size(); ++bone) {
      add_channel(nodes[bone], "rotation", clip.Tracks[bone].Rotations);
      // A bone without a position track keeps the translation that AddBones gave its node.
      if (!clip.Tracks[bone].Positions.empty()) add_channel(nodes[bone], "translation", clip.Tracks[bone].Positions);
    }
  }

  std::string Bytes() {
    std::ostringstream stream;
    // The two flags turn indented JSON off and the binary container on.
    if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&file_, stream, false, true)) {
      throw core::FileError("The glTF file could not be encoded.");
    }
    return stream.str();
  }

 private:
  // Copies the raw bytes, so T must be tightly packed and laid out just as LayoutOf describes it.
  template <class T>
  int AddData(const std::vector<T>& values, int target = TINYGLTF_TARGET_ARRAY_BUFFER) {
    file_.buffers.resize(1);
    std::vector<unsigned char>& bytes = file_.buffers[0].data;
    // Rounds up to a multiple of four, since glTF wants data aligned to its component size: three
    // short indices take 6 bytes, and the next view starts at 8.
    bytes.resize((bytes.size() + 3) / 4 * 4);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = values.size() * sizeof(T);
    view.target = target;
    const auto* first = reinterpret_cast<const unsigned char*>(values.data());
    bytes.insert(bytes.end(), first, first + view.byteLength);

    tinygltf::Accessor accessor;
    accessor.bufferView = Push(file_.bufferViews, view);
    accessor.count = values.size();
    std::tie(accessor.componentType, accessor.type) = LayoutOf<T>();
    return Push(file_.accessors, accessor);
  }

  // glTF demands minimum and maximum on position accessors, which includes the position offsets of
  // blend shapes.
  int AddPositions(const std::vector<Vec3>& positions) {
    Bounds bounds;
    for (const Vec3 position : positions) bounds.Add(position);
    const int index = AddData(positions);
    file_.accessors[index].minValues = {bounds.Min.x, bounds.Min.y, bounds.Min.z};
    file_.accessors[index].maxValues = {bounds.Max.x, bounds.Max.y, bounds.Max.z};
    return index;
  }

  int AddIndices(const Mesh& mesh) {
    // Negating x turns every triangle over.
    std::vector<uint32_t> indices = mesh.Indices;
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    // 65535 is not allowed as a short index, being the value that restarts a primitive. Short
    // indices are used up to 65534 vertices, where the highest index is 65533.
    if (mesh.Vertices.size() >= UINT16_MAX) return AddData(indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return AddData(std::vector<uint16_t>(indices.begin(), indices.end()), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  }

  int AddNode(const std::string& name, int parent, Vec3 position, Quat rotation) {
    const Vec3 translation = Flipped(position);
    const Vec4 turn = Flipped(rotation);
    tinygltf::Node node;
    node.name = name;
    node.translation = {translation.x, translation.y, translation.z};
    node.rotation = {turn.x, turn.y, turn.z, turn.w};
    // Pushed before the parent is looked up, because growing file_.nodes may move the parent in
    // memory.
    const int index = Push(file_.nodes, node);
    (parent < 0 ? file_.scenes[0].nodes : file_.nodes[parent].children).push_back(index);
    return index;
  }

  // The result maps a bone's index to its node's index, and is read while it is still growing: a
  // bone's parent has to come earlier in the rig.
  std::vector<int> AddBones(const Rig& rig) {
    std::vector<int> nodes;
    for (int i = 0; i < std::ssize(rig.Bones); ++i) {
      const Bone& bone = rig.Bones[i];
      nodes.push_back(AddNode(bone.Name, bone.Parent < 0 ? -1 : nodes[bone.Parent], rig.LocalPosition(i), kNoRotation));
    }
    return nodes;
  }

  int AddSkin(const Rig& rig) {
    tinygltf::Skin skin;
    // The joints stand in the rig's order, so the bone numbers in the vertices can be written as
    // they are.
    skin.joints = AddBones(rig);
    // Bones rest unturned, so undoing a bone's resting pose takes only a shift: one at (0.2, 1, 0)
    // is mirrored to (-0.2, 1, 0) and gets a translation by (0.2, -1, 0).
    const auto inverse_bind = [](const Bone& bone) { return glm::translate(Mat4(1), -Flipped(bone.Position)); };
    skin.inverseBindMatrices = AddData(Collect(rig.Bones, inverse_bind), kNoTarget);
    return Push(file_.skins, skin);
  }

  // Meshes with the same material name share one entry. Metalness is set to 0 because glTF takes a
  // missing value as 1.
  int MaterialNamed(const std::string& name) {
    const auto found = std::ranges::find(file_.materials, name, &tinygltf::Material::name);
    if (found != file_.materials.end()) return static_cast<int>(found - file_.materials.begin());
    tinygltf::Material material;
    material.name = name;
    material.pbrMetallicRoughness.metallicFactor = 0;
    if (IsSeeThrough(name)) material.alphaMode = "BLEND";
    return Push(file_.materials, material);
  }

  int AddMesh(const Model& model, const ModelNode& node) {
    tinygltf::Mesh mesh;
    mesh.name = node.Name;
    // glTF ignores the pose of a skinned mesh's node, so its vertices stay in model space.
    const ModelNode& space = model.Rig.Bones.empty() ? node : model.Nodes[0];
    for (const Mesh& part : node.Meshes) mesh.primitives.push_back(Primitive(model, part, space));
    if (!model.BlendShapes.empty()) {
      // glTF has no field for the names of morph targets; by convention they go into the extras,
      // in the same order as the targets that Primitive writes.
      const auto names =
          Collect(model.BlendShapes, [](const BlendShape& shape) { return tinygltf::Value(shape.Name); });
      mesh.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
    }
    return Push(file_.meshes, mesh);
  }

  tinygltf::Primitive Primitive(const Model& model, const Mesh& mesh, const ModelNode& space) {
    const Quat inverse = glm::inverse(space.Rotation);
    const auto position = [&](const Vertex& vertex) { return Flipped(inverse * (vertex.Position - space.Position)); };
    const auto normal = [&](const Vertex& vertex) { return Flipped(inverse * vertex.Normal); };
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = MaterialNamed(mesh.Material);
    primitive.indices = AddIndices(mesh);
    primitive.attributes = SurfaceAttributes(mesh.Vertices, !model.Rig.Bones.empty());
    primitive.attributes["POSITION"] = AddPositions(Collect(mesh.Vertices, position));
    primitive.attributes["NORMAL"] = AddData(Collect(mesh.Vertices, normal));
    // Every primitive gets a target for every shape, even where nothing moves, since glTF wants
    // the same number throughout a mesh. Targets hold differences from the base, so the offset of
    // `space` cancels out.
    for (const BlendShape& shape : model.BlendShapes) {
      std::vector<Vec3> moves, turns;
      for (const Vertex& vertex : mesh.Vertices) {
        const Vertex reshaped = Reshaped(vertex, shape, model.Rig);
        moves.push_back(position(reshaped) - position(vertex));
        turns.push_back(normal(reshaped) - normal(vertex));
      }
      primitive.targets.push_back({{"POSITION", AddPositions(moves)}, {"NORMAL", AddData(turns)}});
    }
    return primitive;
  }

  std::map<std::string, int> SurfaceAttributes(const std::vector<Vertex>& vertices, bool skinned) {
    std::map<std::string, int> attributes;
    attributes["COLOR_0"] = AddData(Collect(vertices, [](const Vertex& vertex) {
      // glTF reads vertex colours as linear. The clamp comes first, to keep the conversion within
      // its range.
      return glm::convertSRGBToLinear(glm::clamp(vertex.Paint.Color, 0.0f, 1.0f));
    }));
    const bool replaced = std::ranges::any_of(vertices, [](const Vertex& v) { return v.Paint.Replacement != Vec2(0); });
    // The format allows no second set of coordinates without a first.
    if (replaced || std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.Uv != Vec2(0); })) {
      // glTF counts v from the top of the image, so 0.25 becomes 0.75.
      attributes["TEXCOORD_0"] = AddData(Collect(vertices, [](const Vertex& v) { return Vec2(v.Uv.x, 1 - v.Uv.y); }));
    }
    if (replaced) {
      attributes["TEXCOORD_1"] = AddData(Collect(vertices, [](const Vertex& v) { return v.Paint.Replacement; }));
    }
    if (skinned) {
      // Joint numbers are narrowed to bytes, which limits a skinned rig to 256 bones.
      attributes["JOINTS_0"] = AddData(Collect(vertices, [](const Vertex& v) { return glm::u8vec4(v.Joints); }));
      attributes["WEIGHTS_0"] = AddData(Collect(vertices, &Vertex::Weights));
    }
    return attributes;
  }

  tinygltf::Model file_;
};

}  // namespace

std::string ToGlb(const Model& model) {
  Document document;
  document.AddModel(model);
  return document.Bytes();
}

// The file holds the clip's bones as plain nodes and one animation that drives them, without mesh
// or skin.
std::string ToGlb(const Clip& clip) {
  Document document;
  document.AddClip(clip);
  return document.Bytes();
}

}  // namespace tandemere::bake
