/*
 * Ties the volume request's one field to its place in the table generated from the FlatBuffers
 * schema.
 */
#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/audio_generated.h"

namespace tandemere::client {

namespace wire = v1::audio;

TD_MESSAGE_FIELDS(FBSetEngineAudioVolumeRequest, wire::set_engine_audio_volume::Request, TD_FIELD(Volume, VT_VOLUME));

}  // namespace tandemere::client
