#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

// The ids by which the host addresses the pieces of every room. Any other id is that of a furniture slot.
inline constexpr char kBackgroundSlotId[] = "background";
inline constexpr char kLightingSlotId[] = "lighting";
inline constexpr char kFxSlotId[] = "fx";
inline constexpr char kWallsSlotId[] = "wall";
inline constexpr char kFloorsSlotId[] = "floor";

// The furniture slots that the console knows. Each is named like its models' category.
inline constexpr char kDeskChairSlotId[] = "desk+chair";
inline constexpr char kLampSlotId[] = "lamp";
inline constexpr char kSofaSlotId[] = "sofa";
inline constexpr char kTvConsoleSlotId[] = "tv+console";
inline constexpr char kWardrobeSlotId[] = "wardrobe";
/// In the order of `SlotIDs`.
inline constexpr std::array kFurnitureSlotIds{kDeskChairSlotId, kLampSlotId, kSofaSlotId, kTvConsoleSlotId,
                                              kWardrobeSlotId};

/// A piece of the room, as an argument of a console command.
enum class SlotIDs : int32_t { Background, Lightning, FX, Desk, Lamp, Sofa, TV, Wardrobe };
TD_ENUM_NAMES(SlotIDs, Background, Lightning, FX, Desk, Lamp, Sofa, TV, Wardrobe)

}  // namespace tandemere::client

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
