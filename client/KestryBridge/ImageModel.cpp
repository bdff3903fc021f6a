#include "client/KestryBridge/ImageModel.h"

#include "platform/core/Errors.h"

namespace tandemere::client {
namespace {

ImageType MimeTypeToBufferModel(MimeType type) {
  switch (type) {
    case MimeType::JPEG: return ImageType::Jpeg;
    case MimeType::PNG: return ImageType::Png;
  }
  throw core::OutOfRangeError("Unknown MIME type " + std::to_string(static_cast<int>(type)));
}

MimeType ImageTypeToModel(ImageType type) {
  switch (type) {
    case ImageType::Jpeg: return MimeType::JPEG;
    case ImageType::Png: return MimeType::PNG;
  }
  throw core::OutOfRangeError("Unknown image type " + std::to_string(static_cast<int>(type)));
}

}  // namespace

FBImage ModelToBufferImage(ImageModel image) {
  return {MimeTypeToBufferModel(image.MimeType), std::move(image.ImageBytes)};
}

ImageModel BufferImageToModel(FBImage image) {
  return {std::move(image.Data).value_or(std::vector<uint8_t>()), ImageTypeToModel(image.Type)};
}

}  // namespace tandemere::client
