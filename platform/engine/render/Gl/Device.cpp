/*
 * Turns meshes, textures and shaders into OpenGL objects on first use, and makes the framebuffers
 * that a view or a shadow map is drawn into. Each resource carries its GPU copy in a slot of its
 * own, which `Keep` fills again when it is empty or was filled by another device. An `Object` owns
 * one GL name and, when destroyed, only puts that name into its device's bin; `EmptyBin` makes the
 * GL calls that delete. Constructors, binds and `EmptyBin` therefore need the device's context to
 * be current, while letting go of a resource doesn't.
 */
#include "platform/engine/render/Gl/Device.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/core/Errors.h"

namespace tandemere::engine::gl {
namespace {

GLuint Generate(Object::Kind kind) {
  GLuint name = 0;
  switch (kind) {
    case Object::Kind::Buffer: glGenBuffers(1, &name); break;
    case Object::Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Object::Kind::Texture: glGenTextures(1, &name); break;
    case Object::Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case Object::Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Object::Kind::Program: name = glCreateProgram(); break;
  }
  return name;
}

void Delete(Object::Name name) {
  switch (name.Type) {
    case Object::Kind::Buffer: glDeleteBuffers(1, &name.Value); break;
    case Object::Kind::VertexArray: glDeleteVertexArrays(1, &name.Value); break;
    case Object::Kind::Texture: glDeleteTextures(1, &name.Value); break;
    case Object::Kind::Renderbuffer: glDeleteRenderbuffers(1, &name.Value); break;
    case Object::Kind::Framebuffer: glDeleteFramebuffers(1, &name.Value); break;
    case Object::Kind::Program: glDeleteProgram(name.Value); break;
  }
}

// One vertex as it lies in the buffer; `PointMeshAttributes` describes this layout to GL by
// `offsetof`. The defaults stand in for arrays that a mesh leaves empty.
struct MeshVertex {
  Vec3 Position;
  Vec3 Normal;
  Color32 Color{255, 255, 255, 255};
  Vec2 Uv{0};
  Vec2 Replace{0};
  BoneWeights Skin;
  uint32_t Part = 0;
};

// Positions set the count. Normals must be at least as long, and so must each optional array that
// isn't empty, since nothing here checks their lengths.
std::vector<MeshVertex> Interleave(const MeshData& data) {
  std::vector<MeshVertex> vertices(data.Positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].Position = data.Positions[i];
    vertices[i].Normal = data.Normals[i];
    if (!data.Colors.empty()) vertices[i].Color = data.Colors[i];
    if (!data.Uvs[0].empty()) vertices[i].Uv = Vec2(data.Uvs[0][i]);
    if (!data.Uvs[1].empty()) vertices[i].Replace = Vec2(data.Uvs[1][i]);
    if (!data.Skin.empty()) vertices[i].Skin = data.Skin[i];
    if (!data.Parts.empty()) vertices[i].Part = data.Parts[i];
  }
  return vertices;
}

// The vertex array and the vertex buffer must both be bound, as GL records the buffer bound at
// each pointer call. Attributes left out stay disabled, so a shader would read one constant value
// for them.
void PointMeshAttributes(bool skinned, bool parted) {
  constexpr size_t kStride = sizeof(MeshVertex);
  PointAttribute(kPosition, 3, GL_FLOAT, kStride, offsetof(MeshVertex, Position));
  PointAttribute(kNormal, 3, GL_FLOAT, kStride, offsetof(MeshVertex, Normal));
  PointAttribute(kColor, 4, GL_UNSIGNED_BYTE, kStride, offsetof(MeshVertex, Color));
  PointAttribute(kUv, 2, GL_FLOAT, kStride, offsetof(MeshVertex, Uv));
  PointAttribute(kReplace, 2, GL_FLOAT, kStride, offsetof(MeshVertex, Replace));
  if (parted) {
    glEnableVertexAttribArray(kPart);
    // The integer form of the call is needed for a shader's integer input; the other form would
    // convert the numbers to floats.
    glVertexAttribIPointer(kPart, 1, GL_UNSIGNED_INT, kStride, BufferOffset(offsetof(MeshVertex, Part)));
  }
  if (!skinned) return;
  PointAttribute(kWeights, 4, GL_FLOAT, kStride, offsetof(MeshVertex, Skin.Weights));
  glEnableVertexAttribArray(kBones);
  glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_BYTE, kStride, BufferOffset(offsetof(MeshVertex, Skin.Bones)));
}

template <class T>
void Fill(GLenum target, GLuint buffer, const std::vector<T>& values) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
}

GLenum GlFormat(const Image& image) { return image.Format() == PixelFormat::Rgba ? GL_RGBA : GL_RED; }

void SetSampling(const Sampling& sampling) {
  const GLint filter = sampling.Smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling.Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Only the shrinking filter may name mipmaps; GL rejects such a value for magnification.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Expects the texture to be bound on the active unit. `rows` is half open: {2, 5} sends three
// rows, read from byte 2 * `RowBytes()` on.
void SendRows(const Texture& texture, Texture::Rows rows) {
  const Image& image = texture.Pixels();
  if (rows.First >= rows.End || image.IsEmpty()) return;
  // GL otherwise takes rows to start at multiples of four bytes: one-byte pixels in rows of 5
  // would be read as if 8 bytes apart.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.First, image.Width(), rows.End - rows.First, GlFormat(image),
                  GL_UNSIGNED_BYTE, image.Bytes().data() + static_cast<size_t>(rows.First) * image.RowBytes());
  // The smaller levels are built from the whole of level 0, so even a one-row change makes them
  // all again.
  if (texture.GetSampling().Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

void PointAttribute(GLuint attribute, GLint components, GLenum type, size_t stride, size_t offset) {
  glEnableVertexAttribArray(attribute);
  // Bytes are normalized, so that 255 reaches the shader as 1.0; floats pass as they are.
  glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                        BufferOffset(offset));
}

Object::Object(Kind kind, const std::shared_ptr<Bin>& bin) : name_{kind, Generate(kind)}, bin_(bin) {}

Object::~Object() {
  // When the device has gone, so has its bin, and the name is simply dropped.
  if (const std::shared_ptr<Bin> bin = bin_.lock()) bin->push_back(name_);
}

template <class T>
struct Device::Copy final : GpuCopy {
  Copy(const std::shared_ptr<Object::Bin>& owner, T value) : Owner(owner), Value(std::move(value)) {}

  /// Tells which device made the copy: a resource can outlive one engine and be drawn by the next.
  std::weak_ptr<Object::Bin> Owner;
  T Value;
};

// The cast isn't checked, so a slot must be used with one `T` throughout: `Geometry` for meshes,
// `Object` for textures, `Programs*` for shaders.
template <class T, class Make>
T& Device::Keep(GpuSlot& slot, Make make) {
  const auto* copy = static_cast<Copy<T>*>(slot.get());
  // Neither pointer ordering before the other means that they share one bin. This holds for an
  // expired owner too, whose control block lives on while the copy refers to it, so a new device
  // can't be mistaken for the old.
  if (!copy || copy->Owner.owner_before(bin_) || bin_.owner_before(copy->Owner)) {
    slot = std::make_unique<Copy<T>>(bin_, make());
  }
  return static_cast<Copy<T>&>(*slot).Value;
}

Geometry Device::CreateGeometry() {
  return {Create(Object::Kind::VertexArray), Create(Object::Kind::Buffer), Create(Object::Kind::Buffer)};
}

void Device::EmptyBin() {
  std::ranges::for_each(*bin_, Delete);
  bin_->clear();
}

void Device::Bind(const Mesh& mesh) {
  glBindVertexArray(Keep<Geometry>(mesh.Gpu(), [&] { return Upload(mesh); }).Array);
}

void Device::Bind(const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, Keep<Object>(texture.Gpu(), [&] { return Upload(texture); }));
  SendRows(texture, texture.TakeChangedRows());
}

// Shaders with equal code share one list of programs, and the slot saves looking it up by that
// code. The slot keeps a pointer into `programs_`, whose entries must therefore stay where they
// are.
Program* Device::Find(const Shader& shader, const Variant& variant) {
  Programs& programs = *Keep<Programs*>(shader.Gpu(), [&] { return &programs_[shader.Code()]; });
  auto found = std::ranges::find_if(programs, [&](const auto& program) { return program->Switches == variant; });
  if (found == programs.end()) {
    found = programs.insert(found, std::make_unique<Program>(Link(Create(Object::Kind::Program), shader, variant)));
  }
  // A program that failed to link stays in the list, so later calls return null without linking
  // again.
  return (*found)->Linked ? found->get() : nullptr;
}

Geometry Device::Upload(const Mesh& mesh) {
  Geometry buffers = CreateGeometry();
  // Bound before the buffers are filled, because the index buffer's binding is stored in the
  // vertex array.
  glBindVertexArray(buffers.Array);
  Fill(GL_ARRAY_BUFFER, buffers.Vertices, Interleave(mesh.Data()));
  Fill(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices, mesh.Data().Indices);
  PointMeshAttributes(mesh.IsSkinned(), !mesh.Data().Parts.empty());
  return buffers;
}

Object Device::Upload(const Texture& texture) {
  const Image& image = texture.Pixels();
  Object name = Create(Object::Kind::Texture);
  glBindTexture(GL_TEXTURE_2D, name);
  SetSampling(texture.GetSampling());
  // Null pixels only allocate the storage; `SendRows` fills it below.
  glTexImage2D(GL_TEXTURE_2D, 0, image.Format() == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, image.Width(), image.Height(),
               0, GlFormat(image), GL_UNSIGNED_BYTE, nullptr);
  // The whole image goes up next, so the changes noted so far are dropped, or `Bind` would send
  // them a second time.
  texture.TakeChangedRows();
  SendRows(texture, {0, image.Height()});
  return name;
}

namespace {

void AttachBuffer(GLenum attachment, GLuint buffer, GLenum format, int width, int height, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void RequireComplete() {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw core::Error("The graphics device can't make a render target");
  }
}

// Copies from the read framebuffer to the draw framebuffer. The rectangles are of equal size, as
// GL demands when the source is multisampled.
void CopyColor(int width, int height) {
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Undoes premultiplied alpha in RGBA bytes: a channel of 64 at alpha 128 becomes 64 * 255 / 128 =
// 127. A channel above its alpha is capped, as 200 at alpha 100 would give 510.
void DivideByAlpha(std::span<uint8_t> bytes) {
  for (size_t pixel = 0; pixel < bytes.size(); pixel += 4) {
    const int alpha = bytes[pixel + 3];
    if (alpha == 0 || alpha == 255) continue;
    for (uint8_t& channel : bytes.subspan(pixel, 3))
      channel = static_cast<uint8_t>(std::min(channel * 255 / alpha, 255));
  }
}

}  // namespace

ColorTarget::ColorTarget(Device& device, int width, int height, int samples)
    : width_(width),
      height_(height),
      samples_(samples),
      color_(device.Create(Object::Kind::Renderbuffer)),
      depth_(device.Create(Object::Kind::Renderbuffer)),
      framebuffer_(device.Create(Object::Kind::Framebuffer)),
      resolved_color_(device.Create(Object::Kind::Renderbuffer)),
      resolved_(device.Create(Object::Kind::Framebuffer)) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  AttachBuffer(GL_COLOR_ATTACHMENT0, color_, GL_RGBA8, width, height, samples);
  AttachBuffer(GL_DEPTH_ATTACHMENT, depth_, GL_DEPTH_COMPONENT24, width, height, samples);
  RequireComplete();
  // Without multisampling the resolved pair gets no storage; `Resolve` returns before it would
  // touch it.
  if (samples == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  AttachBuffer(GL_COLOR_ATTACHMENT0, resolved_color_, GL_RGBA8, width, height, 0);
  RequireComplete();
}

void ColorTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void ColorTarget::CopyToWindow() const {
  // Resolved first, since samples can't be resolved straight into a window of another pixel format.
  Resolve();
  // The window stays bound for drawing, so `Bind` must come before anything more is drawn into the
  // target.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  CopyColor(width_, height_);
}

// Rows come in GL's order, the bottom one first. Resolving comes first because `glReadPixels`
// can't read a multisampled framebuffer.
Image ColorTarget::Read() const {
  Resolve();
  Image image(width_, height_);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
  DivideByAlpha(image.Bytes());
  return image;
}

// Leaves a single-sampled image bound for reading, which both callers rely on: the target itself
// when `samples_` is 0, otherwise the resolved copy.
void ColorTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (samples_ == 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  CopyColor(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
}

ShadowTarget::ShadowTarget(Device& device, int size)
    : size_(size),
      depth_(device.Create(Object::Kind::Texture)),
      framebuffer_(device.Create(Object::Kind::Framebuffer)) {
  // The map stays on a texture unit of its own for as long as it lives.
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  // This unit is still the active one afterwards, so a later texture bind must select its own unit
  // first or it would displace the map.
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling yields the result of a depth comparison, not the depth, so the shader needs a shadow
  // sampler; linear filtering then blends neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  RequireComplete();
}

void ShadowTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
}

}  // namespace tandemere::engine::gl
