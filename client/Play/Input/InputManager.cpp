#include "client/Play/Input/InputManager.h"

#include "client/Play/Input/ActionSelector.h"
#include "client/Play/Input/DirectionVirtualStick.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"
#include "client/Play/Input/GestureToPan.h"
#include "client/Play/Input/GestureToRotate.h"
#include "client/Play/Input/GestureToZoom.h"
#include "client/Play/Input/InputSystem.h"
#include "client/Play/Input/JumpInputButton.h"
#include "client/Play/Input/MovementKeys.h"
#include "client/Play/Input/TapToGo.h"
#include "client/Play/Input/TapToSelectPopUpInteractable.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Play/Input/_DirectionVirtualStick.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void InputManager::Describe(Fields<InputManager>& fields) {
  fields.Authored("layer", &InputManager::layer_);
  fields.Authored("inputProcessors", &InputManager::input_processors_);
  fields.Injected(&InputManager::input_system_);
}

void InputManager::SetInputActive(bool active) {
  is_active_ = active;
  for (const Handle<InputProcessor>& processor : input_processors_) {
    if (processor) processor->SetInputActive(active);
  }
}

void InputManager::OnEnable() { input_system_->RegisterInputManager(*this); }

void InputManager::OnDisable() { input_system_->DeregisterInputManager(*this); }

namespace {

class InputSystemInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<InputSystem>(); }
};

/// Binds a map's stick, pan and zoom.
template <class Stick, class Pan>
class InputStackInstaller : public Installer {
 public:
  static void Describe(Fields<InputStackInstaller>& fields) {
    fields.Required("directionVirtualStick", &InputStackInstaller::stick_);
    fields.Required("gestureToPan", &InputStackInstaller::pan_);
    fields.Required("gestureToZoom", &InputStackInstaller::zoom_);
  }

  void InstallBindings(Container& container) override {
    container.Bind<Stick>().FromInstance(stick_);
    container.Bind<Pan>().FromInstance(pan_);
    container.Bind<GestureToZoom>().FromInstance(zoom_);
  }

 private:
  Handle<Stick> stick_;
  Handle<Pan> pan_;
  Handle<GestureToZoom> zoom_;
};

class StandardTandemereInputInstaller final : public InputStackInstaller<DirectionVirtualStick, GestureToPan> {};
class InputInstaller final : public InputStackInstaller<_DirectionVirtualStick, _GestureToPan> {};

}  // namespace

void RegisterPlayerInput(Engine& engine) {
  engine.Register<InputSystemInstaller, InputManager, TouchGestureProcessor, JumpInputButton>();
  engine.Register<GestureToZoom, GestureToRotate>();
  engine.Register<StandardTandemereInputInstaller, DirectionKeys, DirectionVirtualStick, GestureToPan>();
  engine.Register<GestureToActionQuickSelector, ActionSelector, TapToGo, TapToSelectPopUpInteractable>();
  engine.Register<InputInstaller, _DirectionKeys, _DirectionVirtualStick, _GestureToPan>();
}

}  // namespace tandemere::client
