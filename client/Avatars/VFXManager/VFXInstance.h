#pragma once

#include "client/Prelude.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace tandemere::client {

/// No effect has this id; 0 is a real one.
inline constexpr int kNoVfxId = -1;

/// Play places the object and restarts its particles; Emit adds particles to a system that is always active.
enum class VFXInstanceModeEnum : int32_t { Play, Emit };
TD_ENUM_NAMES(VFXInstanceModeEnum, Play, Emit)

enum class PositionModeEnum : int32_t { WorldSpace, AttachToTransform };
TD_ENUM_NAMES(PositionModeEnum, WorldSpace, AttachToTransform)

/// One pooled copy of an effect, which drives the particle system on its object. A subclass that overrides OnCreate
/// must call this class's.
class VFXInstance : public Component {
 public:
  static void Describe(Fields<VFXInstance>& fields);

  int VfxID() const { return vfx_id_; }
  /// Gives it its id and its place in the pool, where a Play-mode effect waits hidden.
  void SetID(int id);

  virtual void Play(const EmitParams& emit_params, int count, SceneObject* attach_to);
  /// Also happens when the particles of an attached effect have run out.
  virtual void Stop();

  /// How often the manager has handed it out, which tells one play from the next.
  uint32_t PlayCount = 0;

 protected:
  void OnCreate() override;
  ParticleSystem* Particles() const { return Object().Get<ParticleSystem>(); }

 private:
  VFXInstanceModeEnum vfx_instance_mode_ = VFXInstanceModeEnum::Play;
  PositionModeEnum position_mode_ = PositionModeEnum::WorldSpace;
  Handle<SceneObject> pool_parent_;
  int vfx_id_ = kNoVfxId;
  Subscription stopped_;
};

}  // namespace tandemere::client
