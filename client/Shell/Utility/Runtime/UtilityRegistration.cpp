/*
 * Registers the world and canvas versions of the emoji label with an engine.
 */
#include "client/Shell/Utility/Runtime/RTLEmojiText.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterUtility(Engine& engine) { engine.Register<RTLEmojiText, RTLEmojiTextUI>(); }

}  // namespace tandemere::client
