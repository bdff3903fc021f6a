#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Whether a participant's microphone is on. Its 4 bytes are a wire format.
struct VoiceChatState {
  static constexpr int32_t kHashSeed = 449;

  Bool32 MicrophoneEnabled;
  TD_RECORD(VoiceChatState, MicrophoneEnabled)

  constexpr VoiceChatState() = default;
  constexpr explicit VoiceChatState(bool microphoneEnabled) : MicrophoneEnabled(microphoneEnabled) {}

  static constexpr VoiceChatState None() { return VoiceChatState(true); }
  void SetNoneValues() { *this = None(); }

  bool operator==(const VoiceChatState&) const = default;
};

static_assert(sizeof(VoiceChatState) == 4);

}  // namespace tandemere::sim
