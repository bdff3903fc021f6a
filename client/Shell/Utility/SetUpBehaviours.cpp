/*
 * Applies one-off settings to materials and canvases as their components are created, and
 * registers the utility components with the engine. SetMaterialColour also undoes its change on
 * destruction, so its two callbacks work as a pair through found_colour_.
 */
#include "client/Shell/Utility/SetUpBehaviours.h"

#include "client/Shell/Utility/AnimatorBehaviours.h"
#include "client/Shell/Utility/KeyboardAvoidingContainer.h"
#include "client/Shell/Utility/PointerBehaviours.h"
#include "client/Shell/Utility/RTLEmojiText.h"
#include "client/Shell/Utility/TransformBehaviours.h"
#include "client/Shell/Utility/WebImageDownloader.h"
#include "platform/engine/animation/StateBehaviours.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void SetMaterialColour::Describe(Fields<SetMaterialColour>& fields) {
  fields.Required("material", &SetMaterialColour::material_);
  fields.Required("parameter", &SetMaterialColour::parameter_);
  fields.Required("colour", &SetMaterialColour::colour_);
}

void SetMaterialColour::OnCreate() {
  // Has to be read before the next line overwrites it, since OnDestroy puts this colour back.
  found_colour_ = Require(material_, "material").GetColor(parameter_);
  material_->SetColor(parameter_, colour_);
}

void SetMaterialColour::OnDestroy() {
  // With no material there is nothing to put back.
  if (material_) material_->SetColor(parameter_, found_colour_);
}

void SetWorldCanvasCamToMain::OnCreate() {
  auto& canvas = Object().Require<Canvas>();
  // A canvas in another mode keeps the camera it has.
  if (canvas.Mode == CanvasMode::World) canvas.Camera = Camera::Main();
}

void RegisterUtility(Engine& engine) {
  engine.Register<RTLEmojiText, RTLEmojiTextUI, KeyboardAvoidingContainer, WebImageDownloader>();
  engine.Register<Billboard, IgnoreParentRotation, LockRotation, RotateTransform, StandUp>();
  engine.Register<MouseDownResponder, EventBubbler, SetMaterialColour, SetWorldCanvasCamToMain, DisableOnAwake>();
  // Animation state behaviours go into a registry of their own, not in with the components.
  engine.Get<StateBehaviours>().Register<ControlLayerWeight, ResetTrigger, SetRandomInt>();
}

}  // namespace tandemere::client
