#pragma once

#include <memory>

#include "client/Prelude.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/ComponentPool.h"

namespace tandemere::client {

struct AudioInstanceParameters {
  Vec3 Position{0};
  Quat Rotation = kIdentity;
  /// What the sound moves with, if anything.
  SceneObject* Parent = nullptr;
  std::shared_ptr<AudioClip> Clip;
  float Volume = 1;
  float Pitch = 1;
  /// 0 is flat and 1 placed in the world.
  float SpatialBlend = 1;
  /// Seconds into the clip to start at.
  float Time = 0;
  bool Loop = false;
};

/// One pooled, playing sound. It goes back to its pool by itself once its source has stopped.
class AudioInstance final : public Component {
 public:
  class Pool final : public ComponentPool<AudioInstance, const AudioInstanceParameters&> {
    void SetUp(AudioInstance& instance, const AudioInstanceParameters& parameters) override {
      instance.Setup(parameters);
    }
    void CleanUp(AudioInstance& instance) override { instance.CleanUp(); }
  };

  static void Describe(Fields<AudioInstance>& fields) { fields.Injected(&AudioInstance::pool_); }

  bool InUse() const { return in_use_; }
  /// The manager's id of the sound that it plays or last played.
  int64_t SoundId = -1;

 private:
  void OnCreate() override { audio_source_ = &Object().Require<AudioSource>(); }
  void Setup(const AudioInstanceParameters& parameters);
  void CleanUp();
  Task<> DespawnWhenStopped();

  Pool* pool_ = nullptr;
  Handle<AudioSource> audio_source_;
  bool in_use_ = false;
  /// Not a routine: it must also notice a sound that ended because what it is attached to was deactivated.
  TaskScope auto_despawn_;
};

}  // namespace tandemere::client
