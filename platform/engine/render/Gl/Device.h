#pragma once

#include <GLES3/gl3.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"

namespace tandemere::engine::gl {

/// The attribute locations that Common.glsl declares.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kReplace, kBones, kWeights, kFirstExtra, kPart = 10 };

inline constexpr GLuint kViewDataBinding = 0;
inline constexpr GLuint kSkinDataBinding = 1;
inline constexpr GLuint kPartDataBinding = 2;
inline constexpr GLint kShadowMapUnit = 7;

/// An offset into the bound buffer, in the pointer that GL takes in its place.
inline const void* BufferOffset(size_t offset) {
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr): never read through
}

/// Feeds an attribute of the bound vertex array from the bound buffer. Bytes are read as fractions of 255.
void PointAttribute(GLuint attribute, GLint components, GLenum type, size_t stride, size_t offset);

/// Owns the name of a GL object. It may be dropped at any time, whichever context is current: the device deletes the
/// object at its next frame, unless the device has gone and taken the object with it.
class Object {
 public:
  enum class Kind : uint8_t { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };
  struct Name {
    Kind Type;
    GLuint Value;
  };
  using Bin = std::vector<Name>;

  Object(Kind kind, const std::shared_ptr<Bin>& bin);
  Object(Object&&) = default;
  ~Object();

  operator GLuint() const { return name_.Value; }

 private:
  Name name_;
  std::weak_ptr<Bin> bin_;
};

/// The switches that a shader is compiled with. Each is a macro of the same name in capitals.
struct Variant {
  /// The most bones that move one vertex: 0, 1, 2 or 4.
  uint8_t Skinned = 0;
  uint8_t ShadowTaps = 0;
  bool Textured = false;
  bool Clipped = false;
  bool Opaque = false;
  /// Draws several parts, each with its own model matrix and properties.
  bool Merged = false;
  /// Leaves the fragment shader out.
  bool DepthOnly = false;

  bool operator==(const Variant&) const = default;
};

/// One variant of a shader, linked, with the uniforms that properties feed.
struct Program {
  struct Value {
    PropertyId Id;
    GLint Location;
    GLenum Type;
    /// What the uniform holds now, which spares most calls.
    Vec4 Current{0};
  };

  Variant Switches;
  Object Name;
  bool Linked = false;
  GLint Model = -1;
  GLint Clip = -1;
  std::vector<Value> Values;
  /// By texture unit.
  std::vector<PropertyId> Samplers;
};

/// Compiles one variant of a shader into the program `name`. A failure is logged and leaves `Linked` false.
Program Link(Object name, const Shader& shader, const Variant& variant);

/// Vertices and indices on the device.
struct Geometry {
  Object Array;
  Object Vertices;
  Object Indices;
};

/// Makes and keeps the GL copies of resources. Every call needs its context to be current.
class Device {
 public:
  Object Create(Object::Kind kind) { return Object(kind, bin_); }
  Geometry CreateGeometry();
  /// Deletes the objects that were dropped since the last call.
  void EmptyBin();

  /// Binds the mesh's vertex array.
  void Bind(const Mesh& mesh);
  /// Binds the texture to the active unit.
  void Bind(const Texture& texture);
  /// Null when the shader doesn't compile, which is logged the first time.
  Program* Find(const Shader& shader, const Variant& variant);

 private:
  template <class T>
  struct Copy;
  using Programs = std::vector<std::unique_ptr<Program>>;

  /// What `slot` holds for this device, made by `make` if there is nothing yet.
  template <class T, class Make>
  T& Keep(GpuSlot& slot, Make make);

  Geometry Upload(const Mesh& mesh);
  Object Upload(const Texture& texture);

  std::shared_ptr<Object::Bin> bin_ = std::make_shared<Object::Bin>();
  /// By shader code, so that equal shaders share programs, and a reloaded scene compiles nothing again.
  std::unordered_map<std::string, Programs> programs_;
};

/// Colour and depth buffers that cameras draw into. Colours are kept multiplied by their alpha.
class ColorTarget {
 public:
  /// `samples` above 0 smooths edges. Throws when the device can't make the buffers.
  ColorTarget(Device& device, int width, int height, int samples);

  bool Matches(int width, int height, int samples) const {
    return width == width_ && height == height_ && samples == samples_;
  }

  void Bind() const;
  /// Copies the picture to the window's back buffer.
  void CopyToWindow() const;
  /// Waits for the drawing and returns the picture with straight alpha.
  Image Read() const;

 private:
  /// Binds for reading a framebuffer that holds the picture with one sample a pixel.
  void Resolve() const;

  int width_;
  int height_;
  int samples_;
  Object color_;
  Object depth_;
  Object framebuffer_;
  Object resolved_color_;
  Object resolved_;
};

/// The depths that the light sees.
class ShadowTarget {
 public:
  ShadowTarget(Device& device, int size);

  int Size() const { return size_; }
  void Bind() const;

 private:
  int size_;
  Object depth_;
  Object framebuffer_;
};

}  // namespace tandemere::engine::gl
