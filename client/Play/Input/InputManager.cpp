#include "client/Play/Input/InputManager.h"

#include <algorithm>

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Gestures.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"
#include "client/Play/Input/MovementKeys.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Play/Input/Taps.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Play/Input/VirtualStick.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/ui/Canvas.h"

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

/// The local player's input, which the simulation polls and the user cache's speaking flag writes.
class SimInputProviderInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<SimInputProvider>().As<ISpeakingInput>().Eager();
  }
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
  engine.Register<InputSystemInstaller, SimInputProviderInstaller, InputManager, TouchGestureProcessor,
                  JumpInputButton>();
  engine.Register<StandardTandemereInputInstaller, DirectionKeys, DirectionVirtualStick>();
  engine.Register<GestureToActionQuickSelector, ActionSelector, TapToGo, TapToSelectPopUpInteractable>();
  engine.Register<InputInstaller, _DirectionKeys, _DirectionVirtualStick>();
}

void InputSystem::RegisterInputManager(InputManager& manager) {
  input_managers_.push_back(&manager);
  DetermineActiveManager();
}

void InputSystem::DeregisterInputManager(InputManager& manager) {
  std::erase(input_managers_, &manager);
  if (active_manager_ == &manager) {
    active_manager_ = nullptr;
    manager.SetInputActive(false);
  }
  DetermineActiveManager();
}

int InputSystem::TotalTouchCount() const { return input_->TouchCount() - TouchBypassCount(); }

bool InputSystem::IsClaimed(int finger) const {
  return std::ranges::any_of(touch_bypasses_,
                             [finger](const ITouchBypass* bypass) { return bypass->ClaimedFinger() == finger; });
}

void InputSystem::DetermineActiveManager() {
  if (input_managers_.empty()) return;
  std::ranges::stable_sort(input_managers_, {}, &InputManager::Layer);
  InputManager* highest = input_managers_.back();
  if (highest == active_manager_) return;
  if (InputManager* previous = std::exchange(active_manager_, highest)) previous->SetInputActive(false);
  highest->SetInputActive(true);
}

void JumpInputButton::Describe(Fields<JumpInputButton>& fields) {
  fields.Injected(&JumpInputButton::input_system_);
  fields.Injected(&JumpInputButton::input_);
  fields.Injected(&JumpInputButton::input_provider_);
  fields.Injected(&JumpInputButton::action_controller_);
}

void JumpInputButton::OnPointerDown(const Pointer& pointer) {
  is_pressed_ = true;
  finger_ = pointer.FingerId;
  input_system_->RegisterTouchBypass(*this);
  // A lifted finger, the mouse's too, is listed for one more frame, so the bypass can't end with the press. The watch
  // runs as soon as each frame's touches are known: ahead of the gestures, and even if the button has been hidden.
  finger_watch_ = GetEngine().At(Stage::Input, [this, finger = pointer.FingerId] { EndBypassOnceGone(finger); });
}

void JumpInputButton::OnFrame() {
  // Hidden, it takes no new finger; the room's edit mode is the client's alone, and the simulation would still jump.
  Object().Require<UiGroup>().Alpha = action_controller_->CanMove() ? 1 : 0;
  if (is_pressed_) input_provider_->Button0 = true;
}

void JumpInputButton::EndBypassOnceGone(int finger) {
  // One that has only just landed is another finger that has been given the same id.
  const auto is_pressing_finger = [finger](const Touch& touch) {
    return touch.FingerId == finger && touch.Phase != TouchPhase::Began;
  };
  if (std::ranges::none_of(input_->Touches(), is_pressing_finger)) EndBypass();
}

void JumpInputButton::EndBypass() {
  // A button that was hidden under the finger hears of no release.
  is_pressed_ = false;
  finger_watch_.Reset();
  input_system_->DeregisterTouchBypass(*this);
}

}  // namespace tandemere::client
