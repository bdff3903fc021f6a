#pragma once

#include "platform/core/Format.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/SceneObject.h"

// Client code is written in the vocabulary of these layers. The others (lockstep, sim, realtime, console) stay
// qualified, because some of their names are the client's too.
namespace tandemere::client {

using namespace core;
using namespace di;
using namespace engine;
using namespace tasks;

}  // namespace tandemere::client
