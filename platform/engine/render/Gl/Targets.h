#pragma once

#include "platform/engine/render/Gl/Device.h"

namespace tandemere::engine::gl {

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
