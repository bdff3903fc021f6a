#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/engine/scene/EngineSettings.h"

namespace tandemere::client::CaptureUtilityExtensions {

/// The folder for captures that are kept on the device. It is made when it is missing.
inline std::string GetCaptureDirectory(const engine::EngineSettings& settings) {
  std::string folder = core::JoinPath(settings.DataFolder, "Capture");
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace tandemere::client::CaptureUtilityExtensions
