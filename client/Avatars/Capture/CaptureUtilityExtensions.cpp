/*
 * Resolves the `Capture` folder under the engine's data folder and makes it; an existing folder is
 * fine, and a filesystem failure throws.
 */
#include "client/Avatars/Capture/CaptureUtilityExtensions.h"

#include <filesystem>

#include "platform/core/Files.h"

namespace tandemere::client {

std::string CaptureUtilityExtensions::GetCaptureDirectory(const engine::EngineSettings& settings) {
  std::string folder = core::JoinPath(settings.DataFolder, "Capture");
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace tandemere::client
