#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/GpuCopy.h"
#include "platform/engine/render/PropertyBlock.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
