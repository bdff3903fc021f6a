#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/GpuCopy.h"

namespace tandemere::engine {

class Texture;

/// The name of a shader property as a small number, the same for the life of the process. Making one looks the name
/// up, so keep those that are used every frame in constants.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  uint32_t index_;
};

/// Shader property values by id. Floats, vectors and colours share one store: a float is a vector's x.
/// What was never set reads as zero or as no texture.
class PropertyBlock {
 public:
  PropertyBlock() = default;
  PropertyBlock(const PropertyBlock& other) : vectors_(other.vectors_), textures_(other.textures_) {}
  PropertyBlock(PropertyBlock&& other) noexcept;
  PropertyBlock& operator=(const PropertyBlock& other);
  PropertyBlock& operator=(PropertyBlock&& other) noexcept;
  ~PropertyBlock() = default;

  void SetFloat(PropertyId id, float value) { SetVector(id, Vec4(value, 0, 0, 0)); }
  void SetColor(PropertyId id, const Color& value);
  void SetVector(PropertyId id, const Vec4& value);
  void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);

  float GetFloat(PropertyId id) const { return GetVector(id).x; }
  Color GetColor(PropertyId id) const;
  Vec4 GetVector(PropertyId id) const;
  std::shared_ptr<Texture> GetTexture(PropertyId id) const;

  /// Null when the block has no such value.
  const Vec4* FindVector(PropertyId id) const;
  const Texture* FindTexture(PropertyId id) const;

  /// Calls `visit(id, value)` for each vector, float and colour.
  template <class Visit>
  void ForEachVector(Visit&& visit) const {
    for (const Entry<Vec4>& entry : vectors_) visit(entry.Id, entry.Value);
  }

  bool Has(PropertyId id) const { return FindVector(id) || FindTexture(id); }
  bool IsEmpty() const { return vectors_.empty() && textures_.empty(); }

  /// Unlike that of any other block, and new after each change of a value, so that what was worked out from a block
  /// holds while it has the same address and version.
  uint64_t Version() const { return version_; }

 private:
  template <class T>
  struct Entry {
    PropertyId Id;
    T Value;

    bool operator==(const Entry&) const = default;
  };

  static uint64_t NextVersion();
  template <class T>
  void Assign(std::vector<Entry<T>>& entries, PropertyId id, T value);

  // A handful of entries at most, for which a scan beats any map.
  std::vector<Entry<Vec4>> vectors_;
  std::vector<Entry<std::shared_ptr<Texture>>> textures_;
  uint64_t version_ = NextVersion();
};

/// The source of a vertex and fragment shader pair in one GLSL ES 3.00 text, compiled on first use.
///
/// The text is compiled once with `VERTEX` and once with `FRAGMENT` defined, and `varying` stands for `out` or `in`.
/// A line `#include "Name.glsl"` brings in one of the engine's own files (render/Shaders). A line such as
/// `property vec4 _Color = vec4(1, 1, 1, 1);` declares a uniform that materials set, and its default.
///
/// Compiled with `MERGED`, one call draws several parts: each property, and `uModel`, then come from that part's rows
/// of the block that Common.glsl declares, in the order of `Properties()`.
class Shader {
 public:
  /// The rows of a merged part before its properties: its model matrix, by columns, and whether bones move it.
  static constexpr size_t kPartHeaderRows = 5;
  /// The most rows that one merged call reads.
  static constexpr size_t kMaxPartRows = 1024;

  /// Throws on an unknown include or a malformed property. `name` appears in errors.
  Shader(std::string name, std::string_view source);

  /// "Lit", "Unlit" or "Sky". Throws on other names.
  static std::shared_ptr<Shader> BuiltIn(std::string_view name);

  const std::string& Name() const { return name_; }
  /// Plain GLSL, with includes and properties expanded.
  const std::string& Code() const { return code_; }
  const PropertyBlock& Defaults() const { return defaults_; }
  /// The properties in the order declared.
  const std::vector<PropertyId>& Properties() const { return properties_; }
  /// How many rows a part of a merged call takes.
  size_t PartRows() const { return kPartHeaderRows + properties_.size(); }
  /// The names of its textures.
  const std::vector<PropertyId>& Textures() const { return textures_; }
  /// Whether it turns vertices to face the camera, so that they aren't drawn where the model matrix puts them.
  bool FacesCamera() const { return faces_camera_; }
  /// The same for shaders of the same code, which draw alike.
  uint32_t Identity() const { return identity_; }

  /// Whether it declares a property or a texture of that name.
  bool Declares(std::string_view name) const;

  GpuSlot& Gpu() const { return gpu_; }

 private:
  void Expand(std::string_view source);
  void DeclareProperty(std::string_view line);

  std::string name_;
  std::string code_;
  PropertyBlock defaults_;
  std::vector<PropertyId> properties_;
  std::vector<PropertyId> textures_;
  uint32_t identity_ = 0;
  bool faces_camera_ = false;
  mutable GpuSlot gpu_;
};

/// When a camera draws a material, in this order.
enum class RenderPass : uint8_t {
  /// Writes depth and casts shadows. The sky follows it.
  Opaque,
  /// See-through surfaces that everything else stands on: water, and marks on the ground.
  Ground,
  /// See-through, but showing only its nearest surface, so that a figure of many parts reads as one shape.
  Ghost,
  /// From far to near.
  Transparent,
  /// From far to near, over all the rest.
  Overlay,
};
TD_ENUM_NAMES(RenderPass, Opaque, Ground, Ghost, Transparent, Overlay)

/// How a fragment joins what is already there. The opaque pass doesn't blend.
enum class BlendMode : uint8_t { Alpha, Premultiplied, Additive };
TD_ENUM_NAMES(BlendMode, Alpha, Premultiplied, Additive)

/// Where a fragment shows: in front of what is drawn, only behind it (a silhouette), or everywhere.
enum class DepthTest : uint8_t { Visible, Hidden, Always };
TD_ENUM_NAMES(DepthTest, Visible, Hidden, Always)

/// The fixed-function settings of a material.
struct RenderState {
  RenderPass Pass = RenderPass::Opaque;
  BlendMode Blend = BlendMode::Alpha;
  DepthTest Depth = DepthTest::Visible;
  bool DoubleSided = false;
  /// Within a see-through pass, lower orders are drawn first whatever their distance.
  int Order = 0;

  bool operator==(const RenderState&) const = default;
};

/// A shader with values for its properties, which start at the shader's defaults. Renderers share materials, so a
/// change shows on all of them; to change one renderer, give it a property block.
class Material : public PropertyBlock {
 public:
  explicit Material(std::shared_ptr<Shader> shader, RenderState state = {})
      : PropertyBlock(shader->Defaults()), State(state), shader_(std::move(shader)) {}

  const Shader& GetShader() const { return *shader_; }

  RenderState State;
  /// How far, in the object's units, the shader may move vertices out of the mesh's bounds. Culling allows for it.
  float BoundsMargin = 0;

 private:
  std::shared_ptr<Shader> shader_;
};

}  // namespace tandemere::engine
