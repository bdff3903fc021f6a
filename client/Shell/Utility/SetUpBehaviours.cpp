#include "client/Shell/Utility/SetUpBehaviours.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void SetMaterialColour::Describe(Fields<SetMaterialColour>& fields) {
  fields.Required("material", &SetMaterialColour::material_);
  fields.Required("parameter", &SetMaterialColour::parameter_);
  fields.Required("colour", &SetMaterialColour::colour_);
}

void SetMaterialColour::OnCreate() {
  found_colour_ = Require(material_, "material").GetColor(parameter_);
  material_->SetColor(parameter_, colour_);
}

void SetMaterialColour::OnDestroy() {
  if (material_) material_->SetColor(parameter_, found_colour_);
}

void SetWorldCanvasCamToMain::OnCreate() {
  auto& canvas = Object().Require<Canvas>();
  if (canvas.Mode == CanvasMode::World) canvas.Camera = Camera::Main();
}

}  // namespace tandemere::client
