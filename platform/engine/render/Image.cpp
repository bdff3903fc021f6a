/*
 * Decodes and encodes PNG and JPEG pictures, edits their pixels, and records which rows of a
 * texture have changed. Both codecs are told that rows run from the bottom up, so pixels need no
 * separate flip. The decoders build the Image from the header's size before they decode pixels, so
 * its constructor can refuse an oversized picture early. Texture passes edits on to its Image,
 * then either drops the device's copy or widens a range of rows, which TakeChangedRows hands over
 * and empties.
 */
#include "platform/engine/render/Image.h"

#include <fmt/format.h>
#include <png.h>
#include <turbojpeg.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"

namespace tandemere::engine {
namespace {

// The first half of PNG's signature is enough to choose a decoder; libpng checks the rest.
constexpr std::array<uint8_t, 4> kPngSignature{0x89, 'P', 'N', 'G'};
constexpr std::array<uint8_t, 2> kJpegSignature{0xFF, 0xD8};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
  // The size test must come first, as a span can't give more bytes than it has.
  return bytes.size() >= signature.size() && std::ranges::equal(bytes.first(signature.size()), signature);
}

/// A libpng job, whose memory is released however it ends.
struct PngJob : png_image {
  // libpng's simplified API wants the struct zeroed, with its version set, before the first call.
  PngJob() : png_image{} { version = PNG_IMAGE_VERSION; }
  ~PngJob() { png_image_free(this); }

  void Check(int succeeded) const {
    if (!succeeded) throw core::ContentError(fmt::format("PNG: {}", message));
  }
};

using JpegJob = std::unique_ptr<void, decltype(&tjDestroy)>;

void CheckJpeg(const JpegJob& job, int status) {
  if (status != 0) throw core::ContentError(fmt::format("JPEG: {}", tjGetErrorStr2(job.get())));
}

/// The row stride that tells libpng that the rows run from the bottom up.
png_int_32 BottomUpStride(const Image& image) { return -static_cast<png_int_32>(image.RowBytes()); }

Image DecodePng(std::span<const uint8_t> bytes) {
  PngJob job;
  job.Check(png_image_begin_read_from_memory(&job, bytes.data(), bytes.size()));
  // Set between the two calls: the first fills in the file's own format, and this asks the second
  // to convert, so grey and palette pictures also come out as four bytes a pixel.
  job.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(job.width), static_cast<int>(job.height));
  job.Check(png_image_finish_read(&job, nullptr, image.Bytes().data(), BottomUpStride(image), nullptr));
  return image;
}

Image DecodeJpeg(std::span<const uint8_t> bytes) {
  const JpegJob job(tjInitDecompress(), tjDestroy);
  int width = 0, height = 0, subsampling = 0, color_space = 0;
  CheckJpeg(job,
            tjDecompressHeader3(job.get(), bytes.data(), bytes.size(), &width, &height, &subsampling, &color_space));
  Image image(width, height);
  // A pitch of 0 means tightly packed rows, as Image keeps them. JPEG has no alpha, so it comes
  // out opaque. The scan limit stops a small progressive file from keeping the decoder busy for
  // very long.
  CheckJpeg(job, tjDecompress2(job.get(), bytes.data(), bytes.size(), image.Bytes().data(), width, 0, height, TJPF_RGBA,
                               TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS));
  return image;
}

}  // namespace

Image::Image(int width, int height, PixelFormat format) : width_(width), height_(height), format_(format) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw core::ArgumentError(fmt::format("An image can't be {} by {} pixels", width, height));
  }
  // A side of zero is allowed and leaves the image empty. The largest RGBA image takes 8192 * 8192
  // * 4 bytes, or 256 MiB.
  bytes_.resize(RowBytes() * static_cast<size_t>(height));
}

Image::Image(int width, int height, Color32 fill) : Image(width, height) {
  // The constructor called above defaults to RGBA, so each step of the fill covers one pixel.
  for (size_t offset = 0; offset < bytes_.size(); offset += sizeof fill)
    std::memcpy(&bytes_[offset], &fill, sizeof fill);
}

Image Image::Decode(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes);
  if (StartsWith(bytes, kJpegSignature)) return DecodeJpeg(bytes);
  throw core::ContentError("The image is neither a PNG nor a JPEG");
}

std::vector<uint8_t> Image::EncodePng() const {
  PngJob job;
  job.width = static_cast<png_uint_32>(width_);
  job.height = static_cast<png_uint_32>(height_);
  job.format = format_ == PixelFormat::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
  // An upper bound worked out from the fields set above, so one write is enough. The write puts
  // the real length in `size`, and the buffer is then cut to it.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(job);
  std::vector<uint8_t> encoded(size);
  job.Check(png_image_write_to_memory(&job, encoded.data(), &size, 0, bytes_.data(), BottomUpStride(*this), nullptr));
  encoded.resize(size);
  return encoded;
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
  if (IsEmpty()) throw core::ContentError("JPEG: the image is empty");
  const JpegJob job(tjInitCompress(), tjDestroy);
  const bool color = format_ == PixelFormat::Rgba;
  const int subsampling = color ? TJSAMP_420 : TJSAMP_GRAY;
  unsigned long size = tjBufSize(width_, height_, subsampling);
  std::vector<uint8_t> encoded(size);
  uint8_t* output = encoded.data();
  // `output` points into the vector, so turbojpeg mustn't swap it for memory of its own. That
  // works because tjBufSize gave the worst case for this size and subsampling.
  CheckJpeg(job, tjCompress2(job.get(), bytes_.data(), width_, 0, height_, color ? TJPF_RGBA : TJPF_GRAY, &output,
                             &size, subsampling, quality, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC));
  encoded.resize(size);
  return encoded;
}

void Image::SavePng(const std::string& path) const { core::WriteFile(path, EncodePng()); }

Color32 Image::GetPixel(int x, int y) const {
  const uint8_t* pixel = &bytes_[Offset(x, y)];
  if (format_ == PixelFormat::Red) return {pixel[0], pixel[0], pixel[0], 255};
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
  // The format's value is its pixel size, so a one-channel image takes just the colour's first
  // byte.
  std::memcpy(&bytes_[Offset(x, y)], &color, static_cast<size_t>(format_));
}

void Image::Paste(const Image& patch, int x, int y) {
  // Subtracting keeps a large x or y from overflowing. A patch 4 wide fits an image 10 wide up to
  // x = 6, and one that is too wide makes the limit negative, which no accepted x can meet.
  if (patch.format_ != format_ || x < 0 || y < 0 || x > width_ - patch.width_ || y > height_ - patch.height_) {
    throw core::OutOfRangeError("The patch doesn't fit the image");
  }
  // An empty patch may sit right at the far edge, where Offset would throw.
  if (patch.IsEmpty()) return;
  for (int row = 0; row < patch.height_; ++row) {
    std::memcpy(&bytes_[Offset(x, y + row)], &patch.bytes_[patch.Offset(0, row)], patch.RowBytes());
  }
}

size_t Image::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw core::OutOfRangeError(fmt::format("Pixel ({}, {}) is outside an image of {} by {}", x, y, width_, height_));
  }
  // In an RGBA image 10 pixels wide, pixel (3, 2) starts at 2 * 40 + 3 * 4 = 92.
  return static_cast<size_t>(y) * RowBytes() + static_cast<size_t>(x) * static_cast<size_t>(format_);
}

Texture::Texture(Image pixels, Sampling sampling) : pixels_(std::move(pixels)), sampling_(sampling) {}

void Texture::SetPixels(Image pixels) {
  pixels_ = std::move(pixels);
  // The new picture may have another size or format, so the device's copy can't be patched and has
  // to be made again.
  gpu_.reset();
}

void Texture::Update(const Image& patch, int x, int y) {
  // Goes first, so a patch that doesn't fit throws before any row is marked.
  pixels_.Paste(patch, x, y);
  // An empty range holds zeros, and taking the minimum with them would always start at row 0.
  // Updates of rows 8 to 12 and then 20 to 24 give 8 to 24, including the untouched rows between.
  const bool unchanged = changed_.First == changed_.End;
  changed_.First = unchanged ? y : std::min(changed_.First, y);
  changed_.End = std::max(changed_.End, y + patch.Height());
}

Texture::Rows Texture::TakeChangedRows() const { return std::exchange(changed_, {}); }

}  // namespace tandemere::engine
