#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "client/Space/SpaceCustomization/SlotIDs.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class AmbienceLibrary;
class AmbienceSystem;
class KestryBridgeSystem;
class SimSessionManager;
class SpaceCustomizationAssetLibrary;
class SpaceCustomizationRoomController;
class SpaceCustomizationSlot;
struct FBSpaceCustomization;

/// The console's `space_customization` group, which decorates the room without a host.
class SpaceCustomizationCommands final : public Component {
 public:
  static void Describe(Fields<SpaceCustomizationCommands>& fields);

 private:
  void OnStart() override;
  void OnDestroy() override { commands_.Reset(); }

  void Reset();
  void Randomize();
  void Next(SlotIDs piece, bool randomize_color);
  void NextModel(SpaceCustomizationSlot& slot, bool randomize_color);
  void RandomizeColor(SlotIDs piece);

  std::string CurrentSpace() const;
  void SimulateChange(std::vector<FBSpaceCustomization> entries);
  /// Null for a piece that isn't furniture, or that this room lacks.
  SpaceCustomizationSlot* FindSlot(SlotIDs piece) const;

  console::Console* console_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  SimSessionManager* session_ = nullptr;
  SpaceCustomizationRoomController* room_ = nullptr;
  SpaceCustomizationAssetLibrary* models_ = nullptr;
  AmbienceSystem* ambience_ = nullptr;
  AmbienceLibrary* presets_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
