#include "client/Play/HexagonJump/Runtime/CameraEffect.h"
#include "client/Play/HexagonJump/Runtime/HexagonJumpGameUI.h"
#include "client/Play/HexagonJump/Runtime/HexagonVisualsUpdater.h"
#include "client/Play/HexagonJump/Runtime/WarmupCountdown.h"

namespace tandemere::client {

void RegisterHexagonJump(Engine& engine) {
  engine.Register<HexagonJumpGameUI, CameraEffect, HexagonVisualsUpdater, HexagonDataAsset, WarmupCountdown>();
}

}  // namespace tandemere::client
