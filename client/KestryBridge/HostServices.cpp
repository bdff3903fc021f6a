#include "client/KestryBridge/HostServices.h"

#include <utility>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/core/Errors.h"

namespace tandemere::client {
namespace {

constexpr char kAlbumName[] = "Kestry";
constexpr char kRefused[] = "User did not accept permissions";

bool IsGranted(const Result<PermissionState>& state) { return state.Value() == PermissionState::GRANTED; }

tasks::Task<> IgnoreResult(tasks::Task<Result<>> task) { co_await task; }

}  // namespace

tasks::Task<Result<>> PhotosHelper::SaveImage(ImageModel image, tasks::CancellationToken token) {
  auto state = co_await permissions_->WritePhotosStoragePermissionState(token);
  if (!IsGranted(state)) state = co_await permissions_->RequestPhotosWriteStoragePermission(token);
  if (!IsGranted(state)) co_return Result<>::Failure(kRefused);
  co_return co_await gallery_->SaveImage(std::move(image), kAlbumName, token);
}

void PhotosHelper::SaveImageInBackground(ImageModel image) {
  background_saves_.Start(IgnoreResult(SaveImage(std::move(image), {})));
}

tasks::Task<Result<ImageModel>> PhotosHelper::GetLatestImage(tasks::CancellationToken token) {
  auto state = co_await permissions_->ReadPhotosStoragePermissionState(token);
  if (!IsGranted(state)) state = co_await permissions_->RequestPhotosReadStoragePermission(token);
  if (!IsGranted(state)) co_return Result<ImageModel>::Failure(kRefused);
  co_return co_await gallery_->GetLatestImage(kAlbumName, token);
}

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

tasks::Task<Result<>> NativeImageGallery::SaveImage(ImageModel image, std::string album,
                                                    tasks::CancellationToken token) {
  FBRequestSaveImageRequest request{ModelToBufferImage(std::move(image)), std::move(album)};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(std::move(request), token);
  if (answer.Result != ResultCode::OK) co_return Result<>::Failure("Failed to save image on native side");
  co_return Result<>::Success();
}

tasks::Task<Result<ImageModel>> NativeImageGallery::GetLatestImage(std::string album, tasks::CancellationToken token) {
  const FBRequestGetLatestImageRequest request{std::move(album)};
  auto answer = co_await bridge_->SendRequestToNativeAsync(request, token);
  if (answer.Result != ResultCode::OK)
    co_return Result<ImageModel>::Failure("Failed to get latest image on native side");
  co_return Result<ImageModel>::Success(BufferImageToModel(std::move(answer.Image)));
}

namespace {

PermissionState PermissionStateFromBuffertoModel(HostPermissionState value) {
  switch (value) {
    case HostPermissionState::Unknown: return PermissionState::UNKNOWN;
    case HostPermissionState::Granted: return PermissionState::GRANTED;
    case HostPermissionState::Denied: return PermissionState::DENIED;
  }
  throw core::OutOfRangeError("Unknown permission state " + std::to_string(static_cast<int>(value)));
}

}  // namespace

tasks::Task<Result<PermissionState>> PermissionsManager::ReadPhotosStoragePermissionState(
    tasks::CancellationToken token) {
  return StateOf(Permission::ReadStorage, token);
}

tasks::Task<Result<PermissionState>> PermissionsManager::WritePhotosStoragePermissionState(
    tasks::CancellationToken token) {
  return StateOf(Permission::WriteStorage, token);
}

tasks::Task<Result<PermissionState>> PermissionsManager::RequestPhotosReadStoragePermission(
    tasks::CancellationToken token) {
  return Request(Permission::ReadStorage, token);
}

tasks::Task<Result<PermissionState>> PermissionsManager::RequestPhotosWriteStoragePermission(
    tasks::CancellationToken token) {
  return Request(Permission::WriteStorage, token);
}

tasks::Task<Result<PermissionState>> PermissionsManager::StateOf(Permission permission,
                                                                 tasks::CancellationToken token) {
  const FBRequestPermissionStateRequest request{permission};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(request, token);
  // The state counts whatever the answer's result says.
  co_return Result<PermissionState>::Success(PermissionStateFromBuffertoModel(answer.PermissionState));
}

tasks::Task<Result<PermissionState>> PermissionsManager::Request(Permission permission,
                                                                 tasks::CancellationToken token) {
  const FBRequestPermissionRequest request{permission};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(request, token);
  const bool granted = answer.Result == ResultCode::OK;
  co_return Result<PermissionState>::Success(granted ? PermissionState::GRANTED : PermissionState::DENIED);
}

// The facades that forward one request each to the host.

void AnalyticsSystem::Send(std::string event_name, AnalyticProperties properties) {
  bridge_->SendRequestToNative(FBRequestAnalyticEvent(std::move(event_name), std::move(properties)));
}

tasks::Task<ExperimentManager::VariantResult> ExperimentManager::Variant(std::string experiment_id,
                                                                         tasks::CancellationToken token) {
  const FBRequestExperimentVariantRequest request{std::move(experiment_id)};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(request, token);
  if (answer.Result != ResultCode::OK) co_return VariantResult::Failure("Failed to get variant on native side");
  co_return VariantResult::Success(answer.Variant);
}

void ExperimentManager::Exposure(std::string experiment_id) {
  bridge_->SendRequestToNative(FBRequestExperimentExposureEvent{std::move(experiment_id)});
}

tasks::Task<Result<>> ShareHelper::ShareImage(ImageModel image, std::optional<std::string> text,
                                              tasks::CancellationToken token) {
  FBRequestShareImageRequest request{ModelToBufferImage(std::move(image)), std::move(text)};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(std::move(request), token);
  if (answer.Result != ResultCode::OK) co_return Result<>::Failure("Failed to share image on native side");
  co_return Result<>::Success();
}

}  // namespace tandemere::client
