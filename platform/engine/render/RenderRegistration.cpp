/*
 * Registers the render components and asset loaders with an engine, then asks for the render
 * system.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderAssets.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace tandemere::engine {

void RegisterRender(Engine& engine) {
  engine.Register<Camera, Environment, Light, LineRenderer, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer>();
  AddRenderLoaders(engine.Content());
  // The result is dropped: the system's constructor is what subscribes to the stages.
  engine.Get<RenderSystem>();
}

}  // namespace tandemere::engine
