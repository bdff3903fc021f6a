/*
 * Registers the installer that binds the log system and its commands.
 */
#include "client/Shell/Logging/LogSystemInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterLogging(engine::Engine& engine) { engine.Register<LogSystemInstaller>(); }

}  // namespace tandemere::client
