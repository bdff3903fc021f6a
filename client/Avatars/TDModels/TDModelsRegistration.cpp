#include "client/Avatars/TDModels/Runtime/TDModel.h"
#include "client/Avatars/TDModels/Runtime/TDModelSet.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterTDModels(Engine& engine) { engine.Register<TDMesh, TDModel, TDModelSet>(); }

}  // namespace tandemere::client
