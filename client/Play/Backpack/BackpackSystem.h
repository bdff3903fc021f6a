#pragma once

#include <map>
#include <memory>
#include <vector>

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"
#include "client/Prelude.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/KickComponents.h"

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

/// Ties one of the host's equipment values to an item.
class EquipmentID final : public DataAsset {
 public:
  static void Describe(Fields<EquipmentID>& fields) { fields.Required("value", &EquipmentID::value_); }

  Equipment Value() const { return value_; }

 private:
  Equipment value_ = Equipment::None;
};

/// The client's side of one item of the backpack.
class BackpackItemDataAsset final : public runner::ClientAssetOf<sim::BackpackItemData> {
 public:
  static void Describe(Fields<BackpackItemDataAsset>& fields) {
    fields.Inherit<runner::ClientAsset>();
    fields.Authored("equipmentID", &BackpackItemDataAsset::equipment_id_);
    fields.Authored("templateUI", &BackpackItemDataAsset::template_ui_);
  }

  /// Never true for an item without an equipment id.
  bool IsSelectedBy(Equipment equipment) const { return equipment_id_ && equipment_id_->Value() == equipment; }
  /// The local player's buttons for it, or null.
  const TemplateRef& TemplateUI() const { return template_ui_; }

 private:
  std::shared_ptr<EquipmentID> equipment_id_;
  TemplateRef template_ui_;
};

/// The client's side of how a body takes a kick.
class KickTargetDataAsset final : public runner::ClientAssetOf<sim::KickTargetData> {};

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
