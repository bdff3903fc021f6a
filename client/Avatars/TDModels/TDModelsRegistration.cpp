/*
 * Registers the mesh, model and model set types with the engine in one call.
 */
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/TDModels/TDModelSet.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterTDModels(Engine& engine) { engine.Register<TDMesh, TDModel, TDModelSet>(); }

}  // namespace tandemere::client
