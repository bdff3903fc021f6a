#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/Result.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace tandemere::client {

class KestryBridgeSystem;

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

}  // namespace tandemere::client
