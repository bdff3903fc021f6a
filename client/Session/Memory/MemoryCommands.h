#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::client {

/// The `memory.*` console commands.
class MemoryCommands final : public IInitializable, public IDisposable {
 public:
  static void Describe(Dependencies<MemoryCommands>& needs) { needs.Injected(&MemoryCommands::engine_); }

  /// In the next frame, when what has been destroyed is gone, forgets the assets that nothing holds and hands the freed
  /// memory back to the system.
  static Task<> UnloadUnusedAssetsAndCollect();

  void Initialize() override;
  void Dispose() override { commands_.Reset(); }

 private:
  void TakeMemorySnapshot() const;
  void DeleteAllMemorySnapshots() const;
  /// Throws when the engine has no data folder.
  std::string SnapshotFolder() const;

  Engine* engine_ = nullptr;
  Subscriptions commands_;
  TaskScope tasks_;
};

}  // namespace tandemere::client
