#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/render/GpuCopy.h"
#include "platform/engine/render/PropertyBlock.h"

namespace tandemere::engine {

/// The source of a vertex and fragment shader pair in one GLSL ES 3.00 text, compiled on first use.
///
/// The text is compiled once with `VERTEX` and once with `FRAGMENT` defined, and `varying` stands for `out` or `in`.
/// A line `#include "Name.glsl"` brings in one of the engine's own files (render/Shaders). A line such as
/// `property vec4 _Color = vec4(1, 1, 1, 1);` declares a uniform that materials set, and its default.
class Shader {
 public:
  /// Throws on an unknown include or a malformed property. `name` appears in errors.
  Shader(std::string name, std::string_view source);

  /// "Lit", "Unlit" or "Sky". Throws on other names.
  static std::shared_ptr<Shader> BuiltIn(std::string_view name);

  const std::string& Name() const { return name_; }
  /// Plain GLSL, with includes and properties expanded.
  const std::string& Code() const { return code_; }
  const PropertyBlock& Defaults() const { return defaults_; }

  /// Whether it declares a property or a texture of that name.
  bool Declares(std::string_view name) const;

  GpuSlot& Gpu() const { return gpu_; }

 private:
  void Expand(std::string_view source);
  void DeclareProperty(std::string_view line);

  std::string name_;
  std::string code_;
  PropertyBlock defaults_;
  mutable GpuSlot gpu_;
};

}  // namespace tandemere::engine
