#pragma once

#include <string>

namespace tandemere::engine {

/// Puts a text on the system's clipboard. Throws InvalidOperationError when the engine runs without a window system.
void CopyToClipboard(const std::string& text);

}  // namespace tandemere::engine
