/*
 * Adds the memory commands to the console and carries them out. The subscriptions hold the
 * commands until Dispose, and both snapshot commands work in the one folder that SnapshotFolder
 * names.
 */
#include "client/Session/Memory/MemoryCommands.h"

#include <fmt/chrono.h>

#include <filesystem>

#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/core/Files.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {

Task<> MemoryCommands::UnloadUnusedAssetsAndCollect() {
  co_await NextFrame();
  const SteadyClock stopwatch;
  // Unloading comes first, so that the memory it frees is part of what is handed back.
  Engine::Current().Content().UnloadUnused();
  ReleaseFreeMemory();
  TD_LOG("Unloading unused assets took {0:.1f} ms", stopwatch.Now() * 1000);
}

void MemoryCommands::Initialize() {
  auto& console = engine_->Get<console::Console>();
  commands_ += console.Add("memory.unload-engine", "Unloads the engine", [this] { engine_->QuitRequested = true; });
  // The task scope owns the running coroutine, since the console callback returns at once.
  commands_ += console.Add("memory.unload-and-collect", "Unloads the assets that nothing references, and frees memory",
                           [this] { tasks_.Start(UnloadUnusedAssetsAndCollect()); });
  commands_ +=
      console.Add("memory.take-snapshot", "Takes a memory snapshot", this, &MemoryCommands::TakeMemorySnapshot);
  commands_ += console.Add("memory.delete-snapshots", "Deletes all saved memory snapshots", this,
                           &MemoryCommands::DeleteAllMemorySnapshots);
}

void MemoryCommands::TakeMemorySnapshot() const {
  // The name is the local time to the second, so two snapshots within one second share a path. A
  // missing data folder throws here, outside the try block, whereas a failed write is only logged.
  const std::string path = JoinPath(SnapshotFolder(), fmt::format("{:%FT%T}.snap", fmt::localtime(std::time(nullptr))));
  try {
    WriteFile(path, MemorySnapshot(*engine_));
  } catch (const FileError&) {
    TD_LOG_ERROR("TakeMemorySnapshot failed to create at {0}", path);
  }
}

// Removes the folder itself with everything in it; a folder that does not exist is no error.
void MemoryCommands::DeleteAllMemorySnapshots() const { std::filesystem::remove_all(SnapshotFolder()); }

std::string MemoryCommands::SnapshotFolder() const {
  const std::string& data_folder = engine_->Settings().DataFolder;
  // Without this check the recursive delete would run on a path that no data folder anchors.
  if (data_folder.empty()) throw InvalidOperationError("There is no data folder for memory snapshots.");
  return JoinPath(data_folder, "Memory");
}

namespace {

class MemoryCommandsInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<MemoryCommands>().WithInterfaces(); }
};

}  // namespace

void RegisterMemory(Engine& engine) { engine.Register<MemoryCommandsInstaller>(); }

}  // namespace tandemere::client
