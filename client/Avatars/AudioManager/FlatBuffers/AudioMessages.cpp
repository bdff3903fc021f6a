#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/audio_generated.h"

namespace tandemere::client {

namespace wire = v1::audio;

void FBSetEngineAudioVolumeRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::set_engine_audio_volume::Request::VT_VOLUME, Volume);
}

void FBSetEngineAudioVolumeRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::set_engine_audio_volume::Request::VT_VOLUME, Volume);
}

}  // namespace tandemere::client
