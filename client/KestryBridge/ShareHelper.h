/*
 * Declares the injected helper that asks the native side to share an image.
 */
#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/ImageModel.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class KestryBridgeSystem;

/// Opens the system's share sheet.
class ShareHelper {
 public:
  static void Describe(di::Dependencies<ShareHelper>& needs) { needs.Injected(&ShareHelper::bridge_); }

  tasks::Task<Result<>> ShareImage(ImageModel image, std::optional<std::string> text, tasks::CancellationToken token);

 private:
  // Not owned. `ShareImage` dereferences it unchecked, so the container must have set it through
  // `Describe` before.
  KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::client
