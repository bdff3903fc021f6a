/*
 * Moves the camera on its object to the shot of the virtual camera handed to `Update`, by a cut or
 * a blend. The shot last shown is kept, and the next blend starts from it, so a switch in the
 * middle of a blend doesn't jump.
 */
#include "platform/engine/camera/CameraBrain.h"

#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::engine {

void CameraBrain::Describe(Fields<CameraBrain>& fields) {
  fields.Authored("blendSeconds", &CameraBrain::BlendSeconds);
  fields.Authored("blendCurve", &CameraBrain::BlendCurve);
  fields.Authored("layers", &CameraBrain::Layers);
}

void CameraBrain::OnEnable() {
  camera_ = &Object().Require<Camera>();
  GetEngine().Get<VirtualCameras>().brains_.push_back(this);
}

void CameraBrain::OnDisable() {
  std::erase(GetEngine().Get<VirtualCameras>().brains_, this);
  SwitchTo(nullptr);
}

void CameraBrain::Update(VirtualCamera* best) {
  // Without a best camera this runs each time, even if `live_` is already empty. It clears the
  // last shot, so the next camera cuts in instead of blending from a stale view.
  if (best != live_ || !best) SwitchTo(best);
  if (!best) return;
  shown_ = blend_ ? PlayBlend(best->CurrentShot()) : best->CurrentShot();
  Object().SetPose(shown_->Position, shown_->Rotation);
  camera_->FieldOfView = shown_->FieldOfView;
}

void CameraBrain::SwitchTo(VirtualCamera* camera) {
  if (camera && shown_ && BlendSeconds > 0) {
    VirtualCamera* source = blend_ ? nullptr : live_.Get();
    const Curve shape = BlendCurve.Keys().empty() ? Curve::EaseInOut(0, 0, 1, 1) : BlendCurve;
    blend_ = Blend{source, *shown_, shape, BlendSeconds};
  } else {
    blend_.reset();
    shown_.reset();
  }
  live_ = camera;
}

Shot CameraBrain::PlayBlend(const Shot& to) {
  blend_->Elapsed += DeltaTime();
  if (blend_->Elapsed >= blend_->Seconds) {
    blend_.reset();
    return to;
  }
  // Once the source is gone, `From` stays at the last shot taken from it.
  if (blend_->Source) blend_->From = blend_->Source->CurrentShot();
  const Shot& from = blend_->From;
  const float share = blend_->Shape.Evaluate(blend_->Elapsed / blend_->Seconds);
  return {Lerp(from.Position, to.Position, share), Slerp(from.Rotation, to.Rotation, share),
          Lerp(from.FieldOfView, to.FieldOfView, share)};
}

}  // namespace tandemere::engine
