/*
 * Makes the framebuffers that get drawn into, and gets finished pictures out of them. A colour
 * target with samples has a second framebuffer with one sample a pixel, and both ways out, to the
 * window and to an image, pass through Resolve to reach it. The methods change the bound
 * framebuffers and leave them so, and whoever draws next has to bind a target first.
 */
#include "platform/engine/render/Gl/Targets.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace tandemere::engine::gl {
namespace {

// Attaches to whichever framebuffer is bound. With 0 samples this is ordinary storage.
void AttachBuffer(GLenum attachment, GLuint buffer, GLenum format, int width, int height, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

// Throwing from a constructor still destroys the members already made, so their GL names are given
// up properly.
void RequireComplete() {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw core::Error("The graphics device can't make a render target");
  }
}

void CopyColor(int width, int height) {
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Undoes the multiplication by alpha: 64 at alpha 128 becomes 127. Alpha 0 would divide by zero,
// and 255 changes nothing. Additive draws can leave a colour above its alpha, so 200 at alpha 100
// would be 510 and is held at 255.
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
  // Without samples the first framebuffer can be read directly, and the resolved pair stays
  // without storage.
  if (samples == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  AttachBuffer(GL_COLOR_ATTACHMENT0, resolved_color_, GL_RGBA8, width, height, 0);
  RequireComplete();
}

void ColorTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The viewport isn't part of the framebuffer, so the one of the shadow map would otherwise stay
  // in force.
  glViewport(0, 0, width_, height_);
}

void ColorTarget::CopyToWindow() const {
  // Resolved first, since samples can't be resolved straight into a window of another pixel format.
  Resolve();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  CopyColor(width_, height_);
}

Image ColorTarget::Read() const {
  Resolve();
  Image image(width_, height_);
  // Reads from the framebuffer that Resolve left bound, bottom row first. Four bytes a pixel fit
  // GL's default row alignment, so rows have no gaps.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
  DivideByAlpha(image.Bytes());
  return image;
}

void ColorTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (samples_ == 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  CopyColor(width_, height_);
  // GL can't read pixels from a framebuffer with several samples, so reading moves on to the
  // resolved one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
}

ShadowTarget::ShadowTarget(Device& device, int size)
    : size_(size),
      depth_(device.Create(Object::Kind::Texture)),
      framebuffer_(device.Create(Object::Kind::Framebuffer)) {
  // The map stays on a texture unit of its own for as long as it lives.
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // This storage can't be resized, so another size takes a new target.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the result of a depth comparison, and the linear filter blends
  // neighbouring results into softer edges. In GLES a depth texture can't be filtered linearly
  // without this mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Depth is the sole attachment, which GLES 3 accepts as complete.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  RequireComplete();
}

void ShadowTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
}

}  // namespace tandemere::engine::gl
