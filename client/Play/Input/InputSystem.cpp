/*
 * Switches input on for the registered manager with the highest layer and off for the one it
 * displaces. Registering and deregistering both change the list first and then choose again, so
 * the choice follows the list.
 */
#include "client/Play/Input/InputSystem.h"

#include <algorithm>

#include "client/Play/Input/InputManager.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::client {

void InputSystem::RegisterInputManager(InputManager& manager) {
  input_managers_.push_back(&manager);
  DetermineActiveManager();
}

void InputSystem::DeregisterInputManager(InputManager& manager) {
  std::erase(input_managers_, &manager);
  // With the pointer cleared first, the next choice doesn't switch this manager off a second time.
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
  // The sort is stable, so among equal layers the latest to register wins: layers 1, 1, 0 become
  // 0, 1, 1 and the second 1 is active.
  std::ranges::stable_sort(input_managers_, {}, &InputManager::Layer);
  InputManager* highest = input_managers_.back();
  if (highest == active_manager_) return;
  if (InputManager* previous = std::exchange(active_manager_, highest)) previous->SetInputActive(false);
  highest->SetInputActive(true);
}

}  // namespace tandemere::client
