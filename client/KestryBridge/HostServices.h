#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

// The facades over the services that the host offers through the bridge: the gallery, permissions, sharing,
// experiments and analytics. Each outcome is a `Result`.
namespace tandemere::client {

class KestryBridgeSystem;

template <class T = void>
class Result;

/// The outcome of a call to a host service: success, or failure with a text.
template <>
class Result<void> {
 public:
  static Result Success() { return Result(true, ""); }
  static Result Failure(std::string message) { return Result(false, std::move(message)); }

  /// The first failure, or a success when there is none.
  static Result Combine(std::initializer_list<Result> results) {
    for (const Result& result : results) {
      if (result.IsFailure()) return result;
    }
    return Success();
  }

  bool IsSuccess() const { return is_success_; }
  bool IsFailure() const { return !is_success_; }
  /// Empty on success.
  const std::string& Error() const { return error_; }

 private:
  Result(bool is_success, std::string error) : is_success_(is_success), error_(std::move(error)) {}

  bool is_success_;
  std::string error_;
};

/// An outcome with a value, which is `T{}` on failure.
template <class T>
class Result : public Result<> {
 public:
  static Result Success(T value) { return Result(Result<>::Success(), std::move(value)); }
  static Result Failure(std::string message) { return Result(Result<>::Failure(std::move(message)), T{}); }

  const T& Value() const { return value_; }

 private:
  Result(Result<> outcome, T value) : Result<>(std::move(outcome)), value_(std::move(value)) {}

  T value_;
};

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

/// Asks the host about the remote experiments that it runs.
class ExperimentManager {
 public:
  static void Describe(di::Dependencies<ExperimentManager>& needs) { needs.Injected(&ExperimentManager::bridge_); }

  /// The variant is present exactly on success.
  using VariantResult = Result<std::optional<client::Variant>>;

  /// Which variant of an experiment applies to the user.
  tasks::Task<VariantResult> Variant(std::string experiment_id, tasks::CancellationToken token);
  /// Reports that the user has been exposed to an experiment.
  void Exposure(std::string experiment_id);

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

/// Reports named events to the host, which owns analytics.
///
///     analytics_->Send("joinedRoom", {{"duration", 0.4f}, {"result", "OK"}, {"retriesJoin", 0}});
class AnalyticsSystem {
 public:
  static void Describe(di::Dependencies<AnalyticsSystem>& needs) { needs.Injected(&AnalyticsSystem::bridge_); }

  void Send(std::string event_name, AnalyticProperties properties = {});

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::client
