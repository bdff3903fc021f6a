#include "client/Play/Input/InputManager.h"

#include "client/Play/Input/InputSystem.h"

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

}  // namespace tandemere::client
