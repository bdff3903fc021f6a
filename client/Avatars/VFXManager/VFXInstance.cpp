/*
 * Runs one pooled effect through its life. SetID records the pool parent and the resting state,
 * Play either emits into a running system or places the object and restarts its particles, and
 * Stop hides the object and returns it to the pool parent. SetID has to come before the others,
 * since both fall back on the parent recorded there.
 */
#include "client/Avatars/VFXManager/VFXInstance.h"

namespace tandemere::client {

void VFXInstance::Describe(Fields<VFXInstance>& fields) {
  fields.Authored("vfxInstanceMode", &VFXInstance::vfx_instance_mode_);
  fields.Authored("positionMode", &VFXInstance::position_mode_);
}

void VFXInstance::OnCreate() {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  if (position_mode_ == PositionModeEnum::AttachToTransform) particles->WhenStopped = StopAction::Callback;
  stopped_ = particles->Stopped.Subscribe([this] { Stop(); });
}

void VFXInstance::SetID(int id) {
  vfx_id_ = id;
  pool_parent_ = Object().Parent();
  Object().SetActive(vfx_instance_mode_ == VFXInstanceModeEnum::Emit);
}

void VFXInstance::Play(const EmitParams& emit_params, int count, SceneObject* attach_to) {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  if (vfx_instance_mode_ == VFXInstanceModeEnum::Emit) return particles->Emit(emit_params, count);

  const bool attached = position_mode_ == PositionModeEnum::AttachToTransform && attach_to;
  Object().SetParent(attached ? attach_to : pool_parent_.Get(), KeepPose::Local);
  // Clears the pose left by the previous play, so that an attached effect sits exactly on its
  // target.
  Object().SetLocalPose(kZero, kIdentity, kOne);
  if (!attached) Object().SetPosition(emit_params.Position.value_or(kZero));
  Object().SetActive(true);
  particles->Stop();
  particles->Play();
}

void VFXInstance::Stop() {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  particles->Stop();
  Object().SetActive(false);
  Object().SetParent(pool_parent_);
}

}  // namespace tandemere::client
