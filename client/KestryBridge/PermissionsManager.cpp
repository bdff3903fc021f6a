#include "client/KestryBridge/PermissionsManager.h"

#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {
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

}  // namespace tandemere::client
