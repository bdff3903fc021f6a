#pragma once

#include <string>

#include "client/KestryBridge/ImageModel.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class KestryBridgeSystem;

/// Stores pictures in, and fetches them from, the albums of the device's gallery. It asks for no permission.
class NativeImageGallery {
 public:
  static void Describe(di::Dependencies<NativeImageGallery>& needs) { needs.Injected(&NativeImageGallery::bridge_); }

  tasks::Task<Result<>> SaveImage(ImageModel image, std::string album, tasks::CancellationToken token);
  tasks::Task<Result<ImageModel>> GetLatestImage(std::string album, tasks::CancellationToken token);

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::client
