#pragma once

#include <map>
#include <memory>
#include <vector>

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"
#include "client/Prelude.h"
#include "platform/di/Container.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::runner {
class EventDispatcher;
class SimAssets;
}  // namespace tandemere::runner
namespace tandemere::sim {
struct EventBackpackItemEquipped;
struct EventBackpackItemUnequipped;
}  // namespace tandemere::sim

namespace tandemere::client {

class BackpackItemDataAsset;

/// Turns the host's equipment selector into the local player's backpack commands, and shows the buttons of the item
/// that they carry.
class BackpackSystem final : public Component, public IInitializable, public IDisposable {
 public:
  static void Describe(Fields<BackpackSystem>& fields);

  void Initialize() override;
  void Dispose() override;

  // Both do nothing without a running game.
  void EquipItem(const BackpackItemDataAsset& item);
  void UnequipItem();

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }
  void RegisterCommands();

  void HandleShowEquipmentSelector(const FBShowEquipmentSelectorRequest&, const RequestId& id);
  void HandleHideEquipmentSelector(const FBHideEquipmentSelectorRequest&, const RequestId& id);
  void HandleSelectEquipment(const FBSelectEquipmentRequest& request, const RequestId& id);
  const BackpackItemDataAsset* FindItem(Equipment equipment) const;

  void HandleEventBackpackItemEquipped(const sim::EventBackpackItemEquipped& event);
  void HandleEventBackpackItemUnequipped(const sim::EventBackpackItemUnequipped& event);
  void DestroyDisplay(int64_t item_guid);

  /// What the host can select; of two with the same equipment value, the first.
  std::vector<std::shared_ptr<BackpackItemDataAsset>> item_data_assets_;
  KestryBridgeSystem* kestry_bridge_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  runner::SimAssets* sim_assets_ = nullptr;
  console::Console* console_ = nullptr;

  /// The displays that it has made, by their item's guid.
  std::map<int64_t, Handle<SceneObject>> ui_instances_;
  Subscriptions host_subscriptions_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
