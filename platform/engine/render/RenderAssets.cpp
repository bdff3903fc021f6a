/*
 * Turns files and JSON into render assets, and JSON members into shader property values.
 * AddRenderLoaders ties the loaders here to file endings and asset types. A loader that builds on
 * another asset, such as a mesh on its model or a sprite on its texture, asks Assets for that one
 * instead of reading the file itself. The JSON readers start from default or base values and
 * overwrite just the members that are present. ReadProperties serves both materials and the
 * property blocks of renderers.
 */
#include "platform/engine/render/RenderAssets.h"

#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::engine {
namespace {

constexpr std::array kImageEndings{".png", ".jpg"};
constexpr std::array kModelEndings{".glb", ".gltf"};

/// Makes a model's nodes as objects, below a root that is named after its file.
class ModelTemplate final : public Template {
 public:
  ModelTemplate(std::shared_ptr<const Model> model, std::string name)
      : model_(std::move(model)), name_(std::move(name)) {}

  // Works in two passes, since a skinned node may name bones that come later in the tree: first
  // the nodes reachable from the roots become objects, then renderers are added. A node outside
  // the tree keeps a null entry in `objects` and is skipped; a node with a negative Part stays a
  // plain object.
  void Build(SceneObject& root, ObjectBuilder&) const override {
    root.SetName(name_);
    std::vector<SceneObject*> objects(model_->Nodes.size());
    for (const int node : model_->Roots) AddNode(static_cast<size_t>(node), root, objects);
    for (size_t node = 0; node < objects.size(); ++node) {
      if (objects[node] && model_->Nodes[node].Part >= 0) AddRenderer(model_->Nodes[node], *objects[node], objects);
    }
  }

 private:
  // Goes depth first and files each object under its node's index, which is how AddSkinned later
  // finds the bones.
  void AddNode(size_t index, SceneObject& parent, std::vector<SceneObject*>& objects) const {
    const Model::Node& node = model_->Nodes[index];
    SceneObject& object = parent.AddChild(node.Name);
    object.SetLocalPose(node.Position, node.Rotation, node.Scale);
    objects[index] = &object;
    for (const int child : node.Children) AddNode(static_cast<size_t>(child), object, objects);
  }

  void AddRenderer(const Model::Node& node, SceneObject& object, std::span<SceneObject* const> objects) const {
    const Model::Part& part = model_->Parts[static_cast<size_t>(node.Part)];
    MeshRenderer& renderer = node.Bones.empty() ? object.Add<MeshRenderer>() : AddSkinned(node, object, objects);
    renderer.SetMesh(part.Mesh);
    renderer.SetMaterials(part.Materials);
    // The shorter list decides: with 3 weights and a mesh of 2 blend shapes, weights 0 and 1 are
    // set and the third is ignored.
    for (size_t i = 0; i < std::min(part.BlendShapeWeights.size(), part.Mesh->BlendShapeCount()); ++i) {
      renderer.SetBlendShapeWeight(i, part.BlendShapeWeights[i]);
    }
  }

  static MeshRenderer& AddSkinned(const Model::Node& node, SceneObject& object, std::span<SceneObject* const> objects) {
    SkinnedMeshRenderer::BoneList bones;
    // Keeps the order of the node's list. A bone outside the tree goes in as null, so that the
    // bones after it keep their index.
    for (const int bone : node.Bones) bones.emplace_back(objects[static_cast<size_t>(bone)]);
    auto& renderer = object.Add<SkinnedMeshRenderer>();
    renderer.SetBones(std::move(bones));
    return renderer;
  }

  std::shared_ptr<const Model> model_;
  std::string name_;
};

// A missing key leaves `value` as it was, so the caller's default or base value stays in force.
template <class T>
void ReadMember(const core::Node& json, std::string_view key, T& value, const FieldContext& context) {
  if (const std::optional<core::Node> member = json.Find(key)) ReadField(*member, value, context);
}

Image LoadImage(Assets& assets, const std::string& path) {
  try {
    return Image::Decode(core::ReadFileBytes(assets.FullPath(path)));
  } catch (const core::ContentError& error) {
    // The decoder sees only bytes, so the path is put in front here to tell which file was bad.
    throw core::ContentError(fmt::format("{}: {}", path, error.what()));
  }
}

std::shared_ptr<Texture> ReadTexture(const core::Node& json, const FieldContext& context) {
  json.AllowOnly({"image", "mipmaps", "repeat", "smooth"});
  Sampling sampling;
  ReadMember(json, "mipmaps", sampling.Mipmaps, context);
  ReadMember(json, "repeat", sampling.Repeat, context);
  ReadMember(json, "smooth", sampling.Smooth, context);
  // Decodes the image anew rather than loading the texture of that path, so one image can serve
  // several textures with different sampling.
  return std::make_shared<Texture>(LoadImage(context.Content, json["image"].AsText()), sampling);
}

std::shared_ptr<Sprite> ReadSprite(const core::Node& json, const FieldContext& context) {
  json.AllowOnly({"texture", "region", "pivot", "border", "pixelsPerUnit"});
  auto sprite = std::make_shared<Sprite>();
  ReadField(json["texture"], sprite->Texture, context);
  ReadMember(json, "region", sprite->Region, context);
  ReadMember(json, "pivot", sprite->Pivot, context);
  ReadMember(json, "border", sprite->Border, context);
  ReadMember(json, "pixelsPerUnit", sprite->PixelsPerUnit, context);
  // Written as a negation so that NaN fails too. SpriteRenderer divides by this value.
  if (!(sprite->PixelsPerUnit > 0)) json["pixelsPerUnit"].Fail("it must be above 0");
  return sprite;
}

// Only a path that ends in ".glsl" is read from a file; any other is taken as the name of a
// built-in shader.
std::shared_ptr<Shader> LoadShader(Assets& assets, const std::string& path) {
  if (!path.ends_with(".glsl")) return Shader::BuiltIn(path);
  return std::make_shared<Shader>(path, core::ReadFile(assets.FullPath(path)));
}

std::shared_ptr<Material> ReadMaterial(const core::Node& json, const FieldContext& context) {
  json.AllowOnly({"base", "shader", "pass", "blend", "depth", "doubleSided", "order", "boundsMargin", "properties"});
  // Equal answers mean that both keys are there or that neither is.
  if (json.Has("base") == json.Has("shader")) json.Fail("a material needs either a \"shader\" or a \"base\"");
  std::shared_ptr<Material> base;
  std::shared_ptr<Shader> shader;
  ReadMember(json, "base", base, context);
  ReadMember(json, "shader", shader, context);
  // A key can be present and still hold null, which the check above lets through.
  if (!base && !shader) json.Fail("its \"shader\" or \"base\" is null");

  // The base may be in use elsewhere, so the members below are written to a new material and not
  // to the base itself.
  auto material = base ? std::make_shared<Material>(*base) : std::make_shared<Material>(shader);
  ReadMember(json, "pass", material->State.Pass, context);
  ReadMember(json, "blend", material->State.Blend, context);
  ReadMember(json, "depth", material->State.Depth, context);
  ReadMember(json, "doubleSided", material->State.DoubleSided, context);
  ReadMember(json, "order", material->State.Order, context);
  ReadMember(json, "boundsMargin", material->BoundsMargin, context);
  if (const std::optional<core::Node> properties = json.Find("properties")) {
    // All keys are checked before the first value is read. ReadProperties has no shader to check
    // them against.
    for (const core::Node& property : properties->Members()) {
      if (!material->GetShader().Declares(property.Key())) property.Fail("the shader has no such property");
    }
    ReadProperties(*properties, *material, context);
  }
  return material;
}

std::shared_ptr<Model> LoadModel(Assets& assets, const std::string& path) {
  return std::make_shared<Model>(Model::Load(assets.FullPath(path), [&](const std::string& name) {
    // For a material named "Bark" this answers with materials/Bark.json, or with null where that
    // doesn't exist.
    const std::string stand_in = fmt::format("materials/{}.json", name);
    return assets.Exists(stand_in) ? assets.Load<Material>(stand_in) : nullptr;
  }));
}

// The path is that of the model, with the mesh's name as its fragment. The mesh is shared with the
// model, so a change to it shows in both.
std::shared_ptr<Mesh> LoadMesh(Assets& assets, const std::string& path) {
  const std::shared_ptr<Model> model = assets.Load<Model>(Assets::WithoutFragment(path));
  const Model::Part* part = model->FindPart(Assets::Fragment(path));
  if (!part) throw core::ContentError(fmt::format("{}: the model has no such mesh", path));
  return part->Mesh;
}

// Tells textures from colours, as both can be text: "icons/key.png" and "icons/key.json" name
// textures, while other text is left to be read as a colour. An object is a texture described in
// place. The fragment is cut off first so that it can't hide the ending.
bool NamesTexture(const core::Node& value) {
  const auto ends_with = [&](const char* ending) { return Assets::WithoutFragment(value.AsText()).ends_with(ending); };
  return value.IsObject() || (value.IsText() && (std::ranges::any_of(kImageEndings, ends_with) || ends_with(".json")));
}

}  // namespace

void AddRenderLoaders(Assets& assets) {
  for (const char* ending : kImageEndings) {
    assets.AddLoader<Texture>(
        ending, [](Assets& from, const std::string& path) { return std::make_shared<Texture>(LoadImage(from, path)); });
    assets.AddLoader<Sprite>(
        ending, [](Assets& from, const std::string& path) { return Sprite::Of(from.Load<Texture>(path)); });
  }
  for (const char* ending : kModelEndings) {
    assets.AddLoader<Model>(ending, LoadModel);
    assets.AddLoader<Mesh>(ending, LoadMesh);
    assets.AddLoader<Template>(ending, [](Assets& from, const std::string& path) {
      return std::make_shared<ModelTemplate>(from.Load<Model>(path), std::string(core::FileStem(path)));
    });
  }
  assets.AddLoader<Shader>("", LoadShader);
  assets.AddJsonReader<Texture>(ReadTexture);
  assets.AddJsonReader<Sprite>(ReadSprite);
  assets.AddJsonReader<Material>(ReadMaterial);
}

void ReadProperties(const core::Node& properties, PropertyBlock& block, const FieldContext& context) {
  for (const core::Node& value : properties.Members()) {
    // Must come before the test for plain text, or texture paths would be read as colours.
    if (NamesTexture(value)) {
      std::shared_ptr<Texture> texture;
      ReadField(value, texture, context);
      block.SetTexture(value.Key(), std::move(texture));
    } else if (value.IsText()) {
      Color color;
      ReadField(value, color, context);
      block.SetColor(value.Key(), color);
    } else if (value.IsArray()) {
      if (value.Size() > 4) value.Fail("a vector has at most four numbers");
      // Numbers left out stay 0: [2, 5] gives (2, 5, 0, 0).
      Vec4 vector(0);
      for (size_t i = 0; i < value.Size(); ++i) vector[static_cast<int>(i)] = value.At(i).AsFloat();
      block.SetVector(value.Key(), vector);
    } else {
      block.SetFloat(value.Key(), value.AsFloat());
    }
  }
}

}  // namespace tandemere::engine
