/*
 * Connects the host's equipment selector with the simulation and shows the local player's buttons
 * for an equipped item. Requests from the host become simulation commands, and each request gets a
 * response. The simulation then reports through events, and only those events create or destroy
 * the buttons, which ui_instances_ keeps by item guid. Console commands feed in the same messages
 * that the host sends, so they take the same path.
 */
#include "client/Play/Backpack/BackpackSystem.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/Play/Backpack/BackpackUISystem.h"
#include "client/Play/Backpack/ItemEffects.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/runner/SimCallbacks.h"
#include "schemas/equipment_generated.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::client {
namespace {

/// The character stands still for as long as its player browses.
ResultCode SendBrowsing(bool is_browsing) {
  // Without a running game there is nobody to stop, and the host learns of it through the Error in
  // its response.
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (!game) return ResultCode::Error;
  sim::BrowseBackpackCmd command;
  command.Value = is_browsing;
  game->SendCommand(command);
  return ResultCode::OK;
}

}  // namespace

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::equipment;

// Binds the model's Equipment member to its vtable offset from the generated code, which is what
// reading and writing go by.
TD_MESSAGE_FIELDS(FBSelectEquipmentRequest, wire::select_equipment::Request, TD_FIELD(Equipment, VT_EQUIPMENT));

void BackpackSystem::Describe(Fields<BackpackSystem>& fields) {
  fields.Authored("itemDataAssets", &BackpackSystem::item_data_assets_);
  fields.Injected(&BackpackSystem::kestry_bridge_);
  fields.Injected(&BackpackSystem::events_);
  fields.Injected(&BackpackSystem::sim_assets_);
  fields.Injected(&BackpackSystem::console_);
}

// The host's subscriptions are kept apart from those made in OnEnable, and they last until
// Dispose.
void BackpackSystem::Initialize() {
  host_subscriptions_ += kestry_bridge_->SubscribeToTask(this, &BackpackSystem::HandleShowEquipmentSelector);
  host_subscriptions_ += kestry_bridge_->SubscribeToTask(this, &BackpackSystem::HandleHideEquipmentSelector);
  host_subscriptions_ += kestry_bridge_->SubscribeToTask(this, &BackpackSystem::HandleSelectEquipment);
}

// Messages are cut off before the displays go. The loop ends because DestroyDisplay takes the
// entry out of the map, and it receives the key by value, so the key outlives its entry.
void BackpackSystem::Dispose() {
  host_subscriptions_.Reset();
  while (!ui_instances_.empty()) DestroyDisplay(ui_instances_.begin()->first);
}

void BackpackSystem::OnEnable() {
  RegisterCommands();
  subscriptions_ += events_->Subscribe(this, &BackpackSystem::HandleEventBackpackItemEquipped);
  subscriptions_ += events_->Subscribe(this, &BackpackSystem::HandleEventBackpackItemUnequipped);
}

void BackpackSystem::RegisterCommands() {
  subscriptions_ += console_->Add("backpack.browse isBrowsing", "", [this](bool is_browsing) {
    if (is_browsing) return kestry_bridge_->SimulateIncomingMessage(FBShowEquipmentSelectorRequest{});
    kestry_bridge_->SimulateIncomingMessage(FBHideEquipmentSelectorRequest{});
  });
  // The lambda copies the equipment, since it runs long after add_selection has returned.
  const auto add_selection = [this](const char* name, Equipment equipment) {
    subscriptions_ += console_->Add(
        name, "", [this, equipment] { kestry_bridge_->SimulateIncomingMessage(FBSelectEquipmentRequest{equipment}); });
  };
  add_selection("backpack.unequip-item", Equipment::None);
  add_selection("backpack.equip-coin", Equipment::CoinFlip);
  add_selection("backpack.equip-beach-ball", Equipment::BeachBall);
  add_selection("backpack.equip-rps", Equipment::RockPaperScissors);
  add_selection("backpack.equip-dice", Equipment::Dice);
}

// The host's selector.

void BackpackSystem::HandleShowEquipmentSelector(const FBShowEquipmentSelectorRequest&, const RequestId& id) {
  // SendBrowsing runs while the response is being built, so the command is sent first and its
  // result is what the host receives.
  kestry_bridge_->SendResponseToNative(FBShowEquipmentSelectorResponse{SendBrowsing(true)}, id);
}

void BackpackSystem::HandleHideEquipmentSelector(const FBHideEquipmentSelectorRequest&, const RequestId& id) {
  kestry_bridge_->SendResponseToNative(FBHideEquipmentSelectorResponse{SendBrowsing(false)}, id);
}

// The response tells whether an item matches the request, not whether it was equipped. That is up
// to the simulation, which reports it later through an event.
void BackpackSystem::HandleSelectEquipment(const FBSelectEquipmentRequest& request, const RequestId& id) {
  FBSelectEquipmentResponse response;
  // None is handled before the search because it is also the value an EquipmentID starts with, so
  // an asset left at that value could otherwise match.
  if (request.Equipment == Equipment::None) {
    UnequipItem();
  } else if (const BackpackItemDataAsset* item = FindItem(request.Equipment)) {
    EquipItem(*item);
  } else {
    TD_LOG_ERROR("{0} is missing for {1} {2}", "EquipmentID", "Equipment", request.Equipment);
    response.Result = ResultCode::Error;
  }
  kestry_bridge_->SendResponseToNative(response, id);
}

// The first match wins, so two items with the same equipment value would leave the later one out
// of reach. Empty entries in the authored list are skipped.
const BackpackItemDataAsset* BackpackSystem::FindItem(Equipment equipment) const {
  for (const auto& item : item_data_assets_) {
    if (item && item->IsSelectedBy(equipment)) return item.get();
  }
  return nullptr;
}

// The item travels as its guid. The same guid comes back in the equipped event, where it finds the
// asset again and serves as the key of the display.
void BackpackSystem::EquipItem(const BackpackItemDataAsset& item) {
  sim::EquipBackpackItemCmd command;
  command.BackpackItemData.Id = item.Guid();
  SimRunnerExtensions::SendIfPlaying(command);
}

void BackpackSystem::UnequipItem() { SimRunnerExtensions::SendIfPlaying(sim::UnequipBackpackItemCmd()); }

// The local player's buttons.

void BackpackSystem::HandleEventBackpackItemEquipped(const sim::EventBackpackItemEquipped& event) {
  // Events arrive for other players as well, and their items get no buttons on this client.
  if (!event.Game->PlayerIsLocal(event.PlayerInfo.Player)) return;
  const lockstep::AssetGuid guid = event.BackpackItemData.Id;
  const auto item = sim_assets_->FindClientAsset<BackpackItemDataAsset>(guid);
  // An item may have no buttons at all; then nothing is created or recorded for it.
  if (!item || !item->TemplateUI()) return;
  // If the same item is equipped again, its old buttons must go first. Otherwise the new pointer
  // would replace the old one and leave an object that nothing destroys.
  DestroyDisplay(guid.Value);
  // Not the active scene, which may be a menu that is open over the map.
  ui_instances_[guid.Value] = &item->TemplateUI()->Instantiate({.InScene = &Object().GetScene()});
}

void BackpackSystem::HandleEventBackpackItemUnequipped(const sim::EventBackpackItemUnequipped& event) {
  if (event.Game->PlayerIsLocal(event.PlayerInfo.Player)) DestroyDisplay(event.BackpackItemData.Id.Value);
}

// The entry leaves the map before the object is destroyed. An item without buttons has no entry,
// so the extracted handle is empty and nothing happens.
void BackpackSystem::DestroyDisplay(int64_t item_guid) {
  const auto display = ui_instances_.extract(item_guid);
  if (display && display.mapped()) display.mapped()->Destroy();
}

namespace {

class BackpackInstaller final : public Installer {
 public:
  static void Describe(Fields<BackpackInstaller>& fields) {
    fields.Required("template", &BackpackInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<BackpackSystem>().From(FromTemplate{template_}).WithInterfaces().Eager();
  }

  TemplateRef template_;
};

class RPSVFXInstaller final : public TemplateInstaller<RPSVFXSystem> {};
class CoinVFXInstaller final : public TemplateInstaller<CoinVFXSystem> {};
class DiceVFXInstaller final : public TemplateInstaller<DiceVFXSystem> {};
class BeachBallVFXInstaller final : public TemplateInstaller<BeachBallVFXSystem> {};

}  // namespace

void RegisterBackpack(Engine& engine) {
  engine.Register<BackpackInstaller, BackpackSystem, BackpackItemDataAsset, EquipmentID, KickTargetDataAsset>();
  engine.Register<RPSSystem, CoinSystem, DiceRollSystem>();
  engine.Register<RPSVFXInstaller, CoinVFXInstaller, DiceVFXInstaller, BeachBallVFXInstaller>();
  engine.Register<RPSVFXSystem, CoinVFXSystem, DiceVFXSystem, BeachBallVFXSystem>();
}

}  // namespace tandemere::client
