#pragma once

#include "client/KestryBridge/ImageModel.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class NativeImageGallery;
class PermissionsManager;

/// Reaches the app's own album, first asking the user for the storage permission if it isn't granted yet.
class PhotosHelper {
 public:
  static void Describe(di::Dependencies<PhotosHelper>& needs) {
    needs.Injected(&PhotosHelper::gallery_);
    needs.Injected(&PhotosHelper::permissions_);
  }

  tasks::Task<Result<>> SaveImage(ImageModel image, tasks::CancellationToken token);
  /// For a caller that may go before the host has the image. The host tells the user if it fails.
  void SaveImageInBackground(ImageModel image);
  tasks::Task<Result<ImageModel>> GetLatestImage(tasks::CancellationToken token);

 private:
  NativeImageGallery* gallery_ = nullptr;
  PermissionsManager* permissions_ = nullptr;
  tasks::TaskScope background_saves_;
};

}  // namespace tandemere::client
