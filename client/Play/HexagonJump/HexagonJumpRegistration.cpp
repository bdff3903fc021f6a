/*
 * Registers the display of hexagon jump with the engine, along with its camera effect, tile
 * updater, tile asset and warm-up countdown.
 */
#include "client/Play/HexagonJump/CameraEffect.h"
#include "client/Play/HexagonJump/HexagonJumpGameUI.h"
#include "client/Play/HexagonJump/HexagonVisualsUpdater.h"
#include "client/Play/HexagonJump/WarmupCountdown.h"

namespace tandemere::client {

void RegisterHexagonJump(Engine& engine) {
  engine.Register<HexagonJumpGameUI, CameraEffect, HexagonVisualsUpdater, HexagonDataAsset, WarmupCountdown>();
}

}  // namespace tandemere::client
