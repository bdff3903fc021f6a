/*
 * Asks the engine for the screen and then the input state.
 */
#include "platform/engine/input/InputState.h"
#include "platform/engine/input/Screen.h"

namespace tandemere::engine {

void RegisterInput(Engine& engine) {
  engine.Get<Screen>();
  engine.Get<InputState>();
}

}  // namespace tandemere::engine
