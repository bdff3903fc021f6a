#pragma once

#include <cstdint>

#include "platform/engine/render/GpuCopy.h"
#include "platform/engine/render/Image.h"

namespace tandemere::engine {

/// How a texture is read between and beyond its pixels.
struct Sampling {
  bool Mipmaps = true;
  /// Tiles outside 0..1; otherwise the edge pixels go on.
  bool Repeat = false;
  /// Blends neighbouring pixels; otherwise takes the nearest.
  bool Smooth = true;
};

/// An image that shaders can sample, with (0, 0) at its bottom left. The pixels stay readable.
class Texture {
 public:
  /// A run of rows, from `First` up to but not including `End`.
  struct Rows {
    int First = 0;
    int End = 0;
  };

  explicit Texture(Image pixels, Sampling sampling = {});

  int Width() const { return pixels_.Width(); }
  int Height() const { return pixels_.Height(); }
  const Image& Pixels() const { return pixels_; }
  const Sampling& GetSampling() const { return sampling_; }

  /// Replaces the whole picture. The texture takes its size and format.
  void SetPixels(Image pixels);
  /// Replaces the part whose bottom left corner is (x, y). Only the rows touched are sent to the device again.
  void Update(const Image& patch, int x, int y);

  /// For the device: the rows changed since the last call.
  Rows TakeChangedRows() const;
  GpuSlot& Gpu() const { return gpu_; }

 private:
  Image pixels_;
  Sampling sampling_;
  mutable Rows changed_;
  mutable GpuSlot gpu_;
};

}  // namespace tandemere::engine
