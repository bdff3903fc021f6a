/*
 * Turns experiment questions into bridge messages: Variant suspends until the host answers, while
 * Exposure sends its report and returns at once.
 */
#include "client/KestryBridge/ExperimentManager.h"

#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {

tasks::Task<ExperimentManager::VariantResult> ExperimentManager::Variant(std::string experiment_id,
                                                                         tasks::CancellationToken token) {
  // A local of the coroutine, so it stays alive while the call below is suspended.
  const FBRequestExperimentVariantRequest request{std::move(experiment_id)};
  const auto answer = co_await bridge_->SendRequestToNativeAsync(request, token);
  // Any code but OK becomes the same fixed error, so callers cannot tell the causes apart.
  if (answer.Result != ResultCode::OK) co_return VariantResult::Failure("Failed to get variant on native side");
  co_return VariantResult::Success(answer.Variant);
}

void ExperimentManager::Exposure(std::string experiment_id) {
  bridge_->SendRequestToNative(FBRequestExperimentExposureEvent{std::move(experiment_id)});
}

}  // namespace tandemere::client
