#include "client/KestryBridge/NativeImageGallery.h"

#include "client/KestryBridge/FlatBuffers/ImageMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
