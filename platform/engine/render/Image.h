#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Math.h"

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

}  // namespace tandemere::engine
