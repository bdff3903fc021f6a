#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Enum.h"

namespace tandemere::engine {

/// `NativeWindow` draws into a window that the host made, and follows its size.
enum class DisplayMode : uint8_t { None, Offscreen, Window, NativeWindow };

/// Loopback mixes into memory, for tests that listen.
enum class SoundMode : uint8_t { None, Loopback, Device };

/// Whether a host app drives the engine, or it runs by itself.
enum class RuntimePlatform : uint8_t { Hosted, Desktop };
TD_ENUM_NAMES(RuntimePlatform, Hosted, Desktop)

/// What an engine is started with.
struct EngineSettings {
  /// The baked content; by default the folder that the build made.
  std::string ContentFolder;
  /// Where preferences, reports and dumps are kept. When empty, preferences last only as long as the engine.
  std::string DataFolder;
  std::string Title;
  /// In pixels.
  int Width = 540;
  int Height = 960;
  DisplayMode Display = DisplayMode::None;
  /// For `DisplayMode::NativeWindow`, the host's window, which must outlive the engine: an X11 window's id or an
  /// `ANativeWindow*`. For X11 also the `Display*` that it belongs to, or null for the one that $DISPLAY names.
  void* NativeWindow = nullptr;
  void* NativeDisplay = nullptr;
  SoundMode Sound = SoundMode::None;
  RuntimePlatform Platform = RuntimePlatform::Hosted;
  /// The command line, without the program's name.
  std::vector<std::string> Arguments;
  /// For tools that show content without the game: components of unregistered classes are left out, not refused.
  bool SkipUnknownComponents = false;
  /// Replaces the machine's clock; it must outlive the engine.
  const core::RealClock* Clock = nullptr;
};

}  // namespace tandemere::engine
