/*
 * Paints planned views into an offscreen picture. A picture starts with Begin, takes any number of
 * Paint calls, then overlays, and is handed out by Picture. Paint uploads the rows that its draws
 * share, fills the shadow map if the plan has one, and then draws the world; every range of draws
 * goes through PaintRange for material state and Issue for the program, uniforms and draw call. GL
 * state carries over from one step to the next, so masks, bindings and the order of uploads matter
 * throughout.
 */
#include "platform/engine/render/Gl/Painter.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>

namespace tandemere::engine::gl {
namespace {

const PropertyId kMainTexture("_MainTex");

/// The size of the block that Common.glsl declares. A bound range may not be shorter, however few bones a mesh has.
constexpr GLsizeiptr kSkinBlockBytes = Mesh::kMaxBones * 3 * sizeof(Vec4);
/// The same for the block of a merged draw's parts.
constexpr GLsizeiptr kPartBlockBytes = Shader::kMaxPartRows * sizeof(Vec4);

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// The target keeps colours multiplied by alpha, so each mode has to leave such a colour behind. In
// Alpha, white at alpha 0.5 over an empty pixel gives colour 0.5 and alpha 0.5; alpha has a factor
// of its own, as it would otherwise be multiplied by itself. Additive adds light and leaves the
// alpha that was there.
void SetBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Alpha:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
  }
}

void SetFaces(const Draw& draw) {
  Switch(GL_CULL_FACE, !draw.Material->State.DoubleSided);
  // A transform that mirrors, such as a scale of (-1, 1, 1) with determinant -1, reverses the
  // winding of its triangles. Without the switch, culling would remove the front faces instead of
  // the back ones.
  const bool mirrored = glm::determinant(Mat3(draw.Transform)) < 0;
  glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// Hidden passes only where something nearer has been drawn. The other tests let equal depths
// through, which a ghost needs to be coloured over the depths it has just laid down. Turning the
// test off also stops depth writes.
void SetDepthTest(DepthTest test) {
  Switch(GL_DEPTH_TEST, test != DepthTest::Always);
  glDepthFunc(test == DepthTest::Hidden ? GL_GREATER : GL_LEQUAL);
}

void SetValue(const Program::Value& uniform) {
  // The shorter types take the leading components of the Vec4.
  const float* value = &uniform.Current.x;
  switch (uniform.Type) {
    case GL_FLOAT: glUniform1fv(uniform.Location, 1, value); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, 1, value); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, 1, value); break;
    default: glUniform4fv(uniform.Location, 1, value); break;
  }
}

void Clear(GLbitfield buffers, const Color& color = kBlack) {
  // glClear obeys the depth mask, and the last draw may have left it off; the old depths would
  // then survive.
  glDepthMask(GL_TRUE);
  // Multiplied by alpha like the rest of the target: (1, 0.5, 0) at alpha 0.5 is cleared to (0.5,
  // 0.25, 0, 0.5).
  glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
  glClear(buffers);
}

// Replaces the whole storage each time, so the driver needn't wait for earlier draws that still
// read the old contents.
template <class T>
void Stream(GLenum target, GLuint buffer, std::span<const T> values) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(values.size_bytes()), values.data(), GL_STREAM_DRAW);
}

Vec3 Rgb(const Color& color) { return {color.R, color.G, color.B}; }

}  // namespace

/// The block of the same name in Common.glsl.
struct Painter::ViewData {
  ViewData(const View& view, float seconds)
      : ViewProjection(view.WorldToClip()),
        CameraPosition(view.Position, view.IsOrthographic() ? 0 : 1),
        CameraRight(view.Right(), 0),
        CameraUp(view.Up(), 0),
        CameraForward(view.Forward(), 0),
        Time(seconds) {}

  // `ToLight` points against the sun's direction, which must not be zero, as it is normalized. The
  // sun's tint is worked out from the default atmosphere rather than `air`, so a scene with darker
  // ambient light doesn't get a brighter sun.
  void SetLighting(const Lighting& lighting, const Color& haze) {
    const Atmosphere& air = lighting.Air;
    ToLight = Vec4(-glm::normalize(lighting.Sun.Direction), lighting.Sun.ShadowStrength);
    // The sun makes up what the default ambient light lacks of white, so shade is cool and sunlight warm.
    LightColor = Vec4(lighting.Sun.Color * (1.02f - Rgb(Atmosphere().AmbientAbove)), 0);
    AmbientAbove = Vec4(Rgb(air.AmbientAbove), 0);
    AmbientBelow = Vec4(Rgb(air.AmbientBelow), 0);
    HazeColor = Vec4(Rgb(haze), air.HazeOpacity);
    // Holds the start and the inverse length of the haze: 20 to 70 becomes (20, 0.02). The lower
    // limit keeps the division finite when the end isn't beyond the start.
    HazeRange = Vec4(air.HazeStart, 1 / std::max(air.HazeEnd - air.HazeStart, 1e-3f), 0, 0);
  }

  void SetShadow(const ShadowVolume& volume, int texels) {
    // Halves and then shifts clip space, so that -1 to 1 becomes the 0 to 1 of texture coordinates
    // and stored depths.
    WorldToShadow = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * volume.WorldToClip;
    ShadowTexel = Vec4(1 / static_cast<float>(texels), std::max(volume.TexelSize.x, volume.TexelSize.y), 0, 0);
  }

  // The struct is sent byte for byte, so the order of its fields is part of the shader's
  // interface. The defaults from here on serve views without lighting or shadow, such as the
  // overlay: white ambient light and no sun.
  Mat4 ViewProjection;
  Mat4 WorldToShadow{1};
  Vec4 CameraPosition;
  Vec4 CameraRight;
  Vec4 CameraUp;
  Vec4 CameraForward;
  Vec4 ToLight{0, 1, 0, 0};
  Vec4 LightColor{0};
  Vec4 AmbientAbove{1};
  Vec4 AmbientBelow{1};
  Vec4 HazeColor{0};
  Vec4 HazeRange{0};
  Vec4 ShadowTexel{0};
  Vec4 Time;
};

Painter::Painter()
    : view_data_(device_.Create(Object::Kind::Buffer)),
      skin_data_(device_.Create(Object::Kind::Buffer)),
      part_data_(device_.Create(Object::Kind::Buffer)),
      batches_(device_.CreateGeometry()),
      white_(Image(1, 1, Color32{255, 255, 255, 255}), {.Mipmaps = false}) {
  constexpr size_t kStride = sizeof(BatchVertex);
  glBindVertexArray(batches_.Array);
  glBindBuffer(GL_ARRAY_BUFFER, batches_.Vertices);
  PointAttribute(kPosition, 3, GL_FLOAT, kStride, offsetof(BatchVertex, Position));
  PointAttribute(kUv, 2, GL_FLOAT, kStride, offsetof(BatchVertex, Uv));
  PointAttribute(kColor, 4, GL_UNSIGNED_BYTE, kStride, offsetof(BatchVertex, Color));
  // The extras take locations 7 to 9, just below `kPart` at 10.
  for (GLuint extra = 0; extra < 3; ++extra) {
    PointAttribute(kFirstExtra + extra, 4, GL_FLOAT, kStride, offsetof(BatchVertex, Extra) + extra * sizeof(Vec4));
  }
  glEnableVertexAttribArray(kPart);
  // An integer attribute needs this call; the plain one would turn the part into a float.
  glVertexAttribIPointer(kPart, 1, GL_UNSIGNED_INT, kStride, BufferOffset(offsetof(BatchVertex, Part)));
  // Batches have no normals; a lit one faces the same way as a sprite.
  glVertexAttrib3f(kNormal, 0, 0, -1);
  // Instances of a mesh that isn't joined are told apart by the instance alone.
  glVertexAttribI4ui(kPart, 0, 0, 0, 0);
  // Set once here, but in force only while PaintShadows enables the offset. It pushes casters away
  // from the light, which keeps surfaces from shadowing themselves.
  glPolygonOffset(1.5f, 2);
}

void Painter::Begin(int width, int height, const QualitySettings& quality) {
  width_ = width;
  height_ = height;
  quality_ = quality;
  statistics_ = {};
  if (!target_ || !target_->Matches(width, height, quality.Samples)) {
    target_.emplace(device_, width, height, quality.Samples);
  }
  // Comes after the target is replaced, so the old target's buffers are deleted in this frame
  // already.
  device_.EmptyBin();
  blank_ = true;
}

void Painter::Paint(const ViewPlan& plan, float seconds) {
  const View& view = plan.GetView();
  ViewData data(view, seconds);
  data.SetLighting(plan.GetLighting(), plan.HazeColor());
  // Sent once for both passes, so it has to come before PaintShadows.
  SendRows(skin_data_, plan.SkinRows(), kSkinBlockBytes);
  SendRows(part_data_, plan.PartRows(), kPartBlockBytes);
  view_has_shadows_ = plan.Shadow().has_value();
  if (view_has_shadows_) {
    PaintShadows(plan, data);
    // Follows PaintShadows, which works on its own copy of `data`; the camera's matrix is still
    // intact here and is sent below.
    data.SetShadow(*plan.Shadow(), quality_.ShadowMapSize);
  }

  target_->Bind();
  const bool blank = std::exchange(blank_, false);
  // A view that clears only depth keeps the colours of earlier views. When it is the first in the
  // picture there are none to keep, and it clears to black instead of showing the previous
  // picture.
  const bool clears_color = view.Clear == ClearMode::Color || (blank && view.Clear == ClearMode::Depth);
  Clear(GL_DEPTH_BUFFER_BIT | (clears_color ? GL_COLOR_BUFFER_BIT : 0),
        view.Clear == ClearMode::Color ? view.Background : kBlack);
  Send(data);
  PaintWorld(plan.Draws());
}

// Maps pixels to clip space with y upwards: at a width of 800, x = 400 lands in the middle. It
// draws into the target that ClearIfBlank or the last Paint left bound, so it belongs before the
// picture is copied or read.
void Painter::PaintOverlay(const DrawList& draws, float seconds) {
  constexpr float kDepth = 1e4f;
  ClearIfBlank();
  const Vec2 size(width_, height_);
  Send(ViewData({.Projection = glm::orthoRH_NO(0.f, size.x, 0.f, size.y, -kDepth, kDepth)}, seconds));
  Send(draws.Batches());
  PaintRange(draws, 0, draws.Size(), Phase::Overlay);
}

// Needs an earlier Begin. The reference holds until a later Begin replaces the target.
const ColorTarget& Painter::Picture() {
  ClearIfBlank();
  return *target_;
}

void Painter::ClearIfBlank() {
  if (!std::exchange(blank_, false)) return;
  target_->Bind();
  Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Painter::PaintShadows(const ViewPlan& plan, ViewData data) {
  if (!shadow_map_ || shadow_map_->Size() != quality_.ShadowMapSize)
    shadow_map_.emplace(device_, quality_.ShadowMapSize);
  shadow_map_->Bind();
  Clear(GL_DEPTH_BUFFER_BIT);
  data.ViewProjection = plan.Shadow()->WorldToClip;
  Send(data);
  glEnable(GL_POLYGON_OFFSET_FILL);
  PaintRange(plan.Casters(), 0, plan.Casters().Size(), Phase::Shadow);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Painter::PaintWorld(const DrawList& draws) {
  // Counts back from the end of the list, which must be sorted by pass. With ten draws, six up to
  // Ground and then two ghosts, the ends are 6 and 8: draws 0 to 5 are painted, 6 and 7 lay down
  // depth, and 6 to 9 are painted.
  const auto end_of = [&](RenderPass pass) {
    size_t end = draws.Size();
    while (end > 0 && draws[end - 1].Material->State.Pass > pass) --end;
    return end;
  };
  const size_t first_ghost = end_of(RenderPass::Ground);
  Send(draws.Batches());
  PaintRange(draws, 0, first_ghost, Phase::World);
  // Ghosts write their depth alone first, so that afterwards only their nearest surface is blended
  // and their far sides don't show through.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  PaintRange(draws, first_ghost, end_of(RenderPass::Ghost), Phase::GhostDepth);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  PaintRange(draws, first_ghost, draws.Size(), Phase::World);
}

void Painter::PaintRange(const DrawList& draws, size_t first, size_t end, Phase phase) {
  // Starts at null in each range, because the same material needs other state in another phase.
  const Material* previous = nullptr;
  for (size_t i = first; i < end; ++i) {
    const Draw& draw = draws[i];
    if (draw.Material != std::exchange(previous, draw.Material)) {
      const RenderState& state = draw.Material->State;
      // Blended draws leave depth alone, so they don't hide what is drawn behind them later.
      // Ghosts write it in their depth phase only.
      const bool solid = state.Pass == RenderPass::Opaque || phase == Phase::GhostDepth;
      glDepthMask(solid);
      Switch(GL_BLEND, !solid);
      SetBlend(state.Blend);
      SetDepthTest(phase == Phase::Overlay ? DepthTest::Always : state.Depth);
    }
    Issue(draw, phase);
  }
}

void Painter::Issue(const Draw& draw, Phase phase) {
  Program* program = device_.Find(draw.Material->GetShader(), VariantFor(draw, phase));
  if (!program) return;
  glUseProgram(program->Name);
  // Must follow glUseProgram, as the uniform calls act on the program in use.
  Feed(*program, draw);
  SetFaces(draw);
  if (draw.Mesh) {
    device_.Bind(*draw.Mesh);
  } else {
    glBindVertexArray(batches_.Array);
  }
  // GL wants bytes here: index 30 starts at byte 120.
  const void* first = BufferOffset(draw.FirstIndex * sizeof(uint32_t));
  const auto count = static_cast<GLsizei>(draw.IndexCount);
  if (draw.Instances > 1) {
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, first, static_cast<GLsizei>(draw.Instances));
  } else {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
  }
  ++statistics_.DrawCalls;
  // Hidden indices are drawn but not counted: 36 indices with 6 hidden, in 10 instances, make 100
  // triangles.
  statistics_.Triangles += size_t{draw.IndexCount - draw.HiddenIndices} / 3 * draw.Instances;
}

Variant Painter::VariantFor(const Draw& draw, Phase phase) const {
  // A draw with a skin row must have a mesh.
  const uint8_t skinned = draw.SkinRow == Draw::kNoSkin ? 0 : draw.Mesh->BonesPerVertex();
  const bool merged = draw.PartRow != Draw::kNoParts;
  if (phase == Phase::Shadow || phase == Phase::GhostDepth) {
    // Skinning and merging stay on because they move vertices; without them the depths would
    // belong to another shape.
    return {.Skinned = skinned, .Merged = merged, .DepthOnly = true};
  }
  const bool shadowed = phase == Phase::World && view_has_shadows_ && draw.ReceivesShadows;
  return {.Skinned = skinned,
          .ShadowTaps = shadowed ? quality_.ShadowTaps : uint8_t{0},
          .Textured = draw.FindTexture(kMainTexture) != nullptr,
          .Clipped = draw.Clip.has_value(),
          .Opaque = draw.Material->State.Pass == RenderPass::Opaque,
          .Merged = merged};
}

void Painter::Feed(Program& program, const Draw& draw) {
  for (Program::Value& uniform : program.Values) {
    const Vec4* found = draw.FindVector(uniform.Id);
    // A property that the draw lacks becomes zero, so the value of the previous draw can't linger
    // in the program.
    const Vec4 value = found ? *found : Vec4(0);
    if (std::exchange(uniform.Current, value) != value) SetValue(uniform);
  }
  for (GLenum unit = 0; unit < program.Samplers.size(); ++unit) {
    const Texture* texture = draw.FindTexture(program.Samplers[unit]);
    glActiveTexture(GL_TEXTURE0 + unit);
    device_.Bind(texture ? *texture : white_);
  }
  if (program.Model >= 0) glUniformMatrix4fv(program.Model, 1, GL_FALSE, &draw.Transform[0].x);
  if (program.Clip >= 0 && draw.Clip) {
    // The shader gets two corners, not a size: X 10 and Width 100 give 10 and 110.
    glUniform4f(program.Clip, draw.Clip->X, draw.Clip->Y, draw.Clip->X + draw.Clip->Width,
                draw.Clip->Y + draw.Clip->Height);
  }
  if (program.Switches.Skinned) {
    // The range is always a full block, which the padding from SendRows makes room for. GL also
    // requires the offset to be a multiple of the device's uniform buffer alignment, so rows must
    // start accordingly; row 16 is byte 256.
    glBindBufferRange(GL_UNIFORM_BUFFER, kSkinDataBinding, skin_data_, draw.SkinRow * sizeof(Vec4), kSkinBlockBytes);
  }
  if (program.Switches.Merged) {
    glBindBufferRange(GL_UNIFORM_BUFFER, kPartDataBinding, part_data_, draw.PartRow * sizeof(Vec4), kPartBlockBytes);
  }
}

void Painter::Send(const ViewData& data) {
  Stream(GL_UNIFORM_BUFFER, view_data_, std::span(&data, 1));
  glBindBufferBase(GL_UNIFORM_BUFFER, kViewDataBinding, view_data_);
}

void Painter::Send(const BatchList& batches) {
  if (batches.Indices().empty()) return;
  // The index buffer binding belongs to the bound vertex array, so without this line a mesh's
  // array would be given the batch indices.
  glBindVertexArray(batches_.Array);
  Stream(GL_ARRAY_BUFFER, batches_.Vertices, batches.Vertices());
  Stream(GL_ELEMENT_ARRAY_BUFFER, batches_.Indices, batches.Indices());
}

void Painter::SendRows(Object& buffer, std::span<const Vec4> rows, GLsizeiptr padding) {
  if (rows.empty()) return;
  const auto bytes = static_cast<GLsizeiptr>(rows.size_bytes());
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  // A bound range may reach past the last rows by a whole block.
  glBufferData(GL_UNIFORM_BUFFER, bytes + padding, nullptr, GL_STREAM_DRAW);
  // With 3 rows, the data is 48 bytes. A range from the last row starts at byte 32 and ends within
  // the padding, whose contents are left undefined.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, bytes, rows.data());
}

}  // namespace tandemere::engine::gl
