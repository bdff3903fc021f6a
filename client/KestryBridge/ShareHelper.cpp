/*
 * Sends an image and an optional text over the bridge and turns the answer's code into a `Result`.
 */
#include "client/KestryBridge/ShareHelper.h"

#include "client/KestryBridge/FlatBuffers/ImageMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {

tasks::Task<Result<>> ShareHelper::ShareImage(ImageModel image, std::optional<std::string> text,
                                              tasks::CancellationToken token) {
  // Moves from both parameters, so neither may be used below.
  FBRequestShareImageRequest request{ModelToBufferImage(std::move(image)), std::move(text)};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(std::move(request), token);
  // The code itself isn't passed on to the caller.
  if (answer.Result != ResultCode::OK) co_return Result<>::Failure("Failed to share image on native side");
  co_return Result<>::Success();
}

}  // namespace tandemere::client
