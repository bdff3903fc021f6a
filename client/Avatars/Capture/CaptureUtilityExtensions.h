#pragma once

#include <string>

#include "platform/engine/scene/EngineSettings.h"

namespace tandemere::client::CaptureUtilityExtensions {

/// The folder for captures that are kept on the device. It is made when it is missing.
std::string GetCaptureDirectory(const engine::EngineSettings& settings);

}  // namespace tandemere::client::CaptureUtilityExtensions
