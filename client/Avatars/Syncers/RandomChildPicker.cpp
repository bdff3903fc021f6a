/*
 * Activates one drawn child and deactivates its siblings, either on a direct call or once for a
 * raised flag.
 */
#include "client/Avatars/Syncers/RandomChildPicker.h"

#include "platform/engine/math/Random.h"

namespace tandemere::client {

void RandomChildPicker::OnFrame() {
  if (std::exchange(Pick, false)) RandomPick();
}

SceneObject* RandomChildPicker::RandomPick() {
  const auto count = static_cast<int>(Object().Children().size());
  // Without children there would be no valid index to draw.
  if (count == 0) return nullptr;
  SceneObject& chosen = Object().Child(static_cast<size_t>(RandomRange(0, count)));
  ShowOnly(&chosen);
  return &chosen;
}

void RandomChildPicker::ShowOnly(const SceneObject* chosen) {
  // A null `chosen` equals no child's address, so all of them go inactive.
  for (size_t i = 0; i < Object().Children().size(); ++i) Object().Child(i).SetActive(&Object().Child(i) == chosen);
}

}  // namespace tandemere::client
