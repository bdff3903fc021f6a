#pragma once

#include <cstdint>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

enum class MimeType : int32_t { JPEG, PNG };

/// An encoded picture on its way to or from the host.
struct ImageModel {
  std::vector<uint8_t> ImageBytes;
  client::MimeType MimeType = client::MimeType::JPEG;
};

// Both throw `core::OutOfRangeError` for an encoding that they don't know.
FBImage ModelToBufferImage(ImageModel image);
ImageModel BufferImageToModel(FBImage image);

}  // namespace tandemere::client
