#include "client/KestryBridge/PhotosHelper.h"

#include "client/KestryBridge/NativeImageGallery.h"
#include "client/KestryBridge/PermissionsManager.h"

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

}  // namespace tandemere::client
