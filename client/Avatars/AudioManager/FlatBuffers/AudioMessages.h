/*
 * Pairs a request that carries one float, 0 unless filled in, with a result message, each under
 * its own payload tag.
 */
#pragma once

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The host sets the master volume.
struct FBSetEngineAudioVolumeRequest {
  static constexpr auto kPayload = MessagePayload::audio_set_engine_audio_volume_Request;

  float Volume = 0;

  TD_MESSAGE_MODEL;
};

using FBSetEngineAudioVolumeResponse = ResultMessage<MessagePayload::audio_set_engine_audio_volume_Response>;

}  // namespace tandemere::client
