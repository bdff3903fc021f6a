#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class KestryBridgeSystem;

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

}  // namespace tandemere::client
