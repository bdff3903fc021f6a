#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class KestryBridgeSystem;
class PermissionsManager;

/// Whether the user has granted a permission.
enum class PermissionState : int32_t { UNKNOWN, GRANTED, DENIED };

/// Asks the host about the storage permissions that photos need. Every result is a success: look at the state inside.
class PermissionsManager {
 public:
  static void Describe(di::Dependencies<PermissionsManager>& needs) { needs.Injected(&PermissionsManager::bridge_); }

  tasks::Task<Result<PermissionState>> ReadPhotosStoragePermissionState(tasks::CancellationToken token);
  tasks::Task<Result<PermissionState>> WritePhotosStoragePermissionState(tasks::CancellationToken token);
  /// These two prompt the user, and never answer `UNKNOWN`.
  tasks::Task<Result<PermissionState>> RequestPhotosReadStoragePermission(tasks::CancellationToken token);
  tasks::Task<Result<PermissionState>> RequestPhotosWriteStoragePermission(tasks::CancellationToken token);

 private:
  tasks::Task<Result<PermissionState>> StateOf(Permission permission, tasks::CancellationToken token);
  tasks::Task<Result<PermissionState>> Request(Permission permission, tasks::CancellationToken token);

  KestryBridgeSystem* bridge_ = nullptr;
};

enum class MimeType : int32_t { JPEG, PNG };

/// An encoded picture on its way to or from the host.
struct ImageModel {
  std::vector<uint8_t> ImageBytes;
  client::MimeType MimeType = client::MimeType::JPEG;
};

// Both throw `core::OutOfRangeError` for an encoding that they don't know.
FBImage ModelToBufferImage(ImageModel image);
ImageModel BufferImageToModel(FBImage image);

/// Stores pictures in, and fetches them from, the albums of the device's gallery. It asks for no permission.
class NativeImageGallery {
 public:
  static void Describe(di::Dependencies<NativeImageGallery>& needs) { needs.Injected(&NativeImageGallery::bridge_); }

  tasks::Task<Result<>> SaveImage(ImageModel image, std::string album, tasks::CancellationToken token);
  tasks::Task<Result<ImageModel>> GetLatestImage(std::string album, tasks::CancellationToken token);

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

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

/// Opens the system's share sheet.
class ShareHelper {
 public:
  static void Describe(di::Dependencies<ShareHelper>& needs) { needs.Injected(&ShareHelper::bridge_); }

  tasks::Task<Result<>> ShareImage(ImageModel image, std::optional<std::string> text, tasks::CancellationToken token);

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::client
