#pragma once

#include <array>
#include <cstdint>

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
