#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/math/Math.h"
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

/// A picture cut from a texture, for sprite renderers and UI images.
struct Sprite {
  /// A sprite over the whole of `texture`, with its pivot at the centre.
  static std::shared_ptr<Sprite> Of(std::shared_ptr<engine::Texture> texture) {
    return std::make_shared<Sprite>(Sprite{.Texture = std::move(texture)});
  }

  /// The size of `Region` in pixels.
  Vec2 PixelSize() const {
    if (!Texture) return Vec2(0);
    return Vec2(Region.Width, Region.Height) * Vec2(Texture->Width(), Texture->Height());
  }

  std::shared_ptr<engine::Texture> Texture;
  /// In texture coordinates, so it stays right when the texture takes another size.
  Rect Region{0, 0, 1, 1};
  /// The point that sits on the object's origin: (0, 0) is the bottom left corner and (1, 1) the top right.
  Vec2 Pivot{0.5f, 0.5f};
  /// The left, bottom, right and top margins, in pixels, that keep their size when the sprite is sliced.
  Vec4 Border{0};
  float PixelsPerUnit = 100;
};

}  // namespace tandemere::engine
