#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/GpuCopy.h"

namespace tandemere::engine {

/// The layout of a pixel. The value is its size in bytes.
enum class PixelFormat : uint8_t { Red = 1, Rgba = 4 };

/// Pixels in memory: sRGB with straight alpha, in tightly packed rows from the bottom up, like the screen.
class Image {
 public:
  /// The longest side that an image may have, which also bounds what a hostile file can make us allocate.
  static constexpr int kMaxSide = 8192;

  Image() = default;
  /// All bytes zero. Throws when a side is negative or above `kMaxSide`.
  Image(int width, int height, PixelFormat format = PixelFormat::Rgba);
  Image(int width, int height, Color32 fill);

  /// Reads a PNG or a JPEG, told apart by their first bytes. Throws on anything else and on damaged data.
  static Image Decode(std::span<const uint8_t> bytes);
  std::vector<uint8_t> EncodePng() const;
  /// Alpha is dropped.
  std::vector<uint8_t> EncodeJpeg(int quality = 90) const;
  void SavePng(const std::string& path) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  bool IsEmpty() const { return bytes_.empty(); }
  size_t RowBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(format_); }
  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }

  /// `y` counts from the bottom. Both throw outside the image. A one-channel pixel reads as opaque grey.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);

  /// Copies `patch`, which must have this format and fit, with its bottom left corner at (x, y).
  void Paste(const Image& patch, int x, int y);

 private:
  size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Rgba;
  std::vector<uint8_t> bytes_;
};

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
