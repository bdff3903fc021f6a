#pragma once

#include <cstdint>

#include "platform/core/Enum.h"
#include "platform/engine/scene/Fields.h"

namespace tandemere::runner {

/// What a game is asked to record of itself for a replay. Games record nothing yet: the choice travels with the start.
enum class RecordingFlags : int32_t { None = 0, Input = 1, Checksums = 2, All = 3 };
TD_ENUM_NAMES(RecordingFlags, None, Input, Checksums, All)

/// How much of its recent past a game is asked to keep for an instant replay. Like the recording, only asked.
struct InstantReplaySettings {
  static void Describe(engine::Fields<InstantReplaySettings>& fields) {
    fields.Authored("enabled", &InstantReplaySettings::Enabled);
    fields.Authored("lengthSeconds", &InstantReplaySettings::LengthSeconds);
  }

  bool Enabled = false;
  float LengthSeconds = 2;

  friend bool operator==(const InstantReplaySettings&, const InstantReplaySettings&) = default;
};

}  // namespace tandemere::runner
