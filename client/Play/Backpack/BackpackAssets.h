#pragma once

#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"
#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/KickComponents.h"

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

}  // namespace tandemere::client
