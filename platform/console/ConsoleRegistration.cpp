/*
 * Registers the three panel components with the engine, then asks it for the Console and drops the
 * result.
 */
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/ReadoutPanel.h"
#include "platform/console/StatisticsOverlay.h"

namespace tandemere::console {

void RegisterConsole(engine::Engine& engine) {
  engine.Register<ConsoleWindow, ReadoutPanel, StatisticsOverlay>();
  engine.Get<Console>();
}

}  // namespace tandemere::console
