/*
 * Subscribes on creation to a player's colour updates and writes each new colour into the property
 * block of the circle's renderer.
 */
#include "client/Avatars/Tuvlets/TuvletCircleView.h"

#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::client {

void TuvletCircleView::Describe(Fields<TuvletCircleView>& fields) {
  fields.Required("instance", &TuvletCircleView::instance_);
  fields.Required("meshRenderer", &TuvletCircleView::mesh_renderer_);
}

void TuvletCircleView::OnCreate() {
  color_updates_ = instance_->OnPlayerColorUpdated.Subscribe(this, &TuvletCircleView::SetColor);
}

void TuvletCircleView::SetColor(Color color) {
  PropertyBlock block;
  block.SetColor("_Color", color);
  // The same colour again, so that the part seen through things matches the rest.
  block.SetColor("_SilhouetteColor", color);
  mesh_renderer_->SetPropertyBlock(block);
}

}  // namespace tandemere::client
