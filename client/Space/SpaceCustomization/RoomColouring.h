#pragma once

#include "client/Avatars/TDModels/TDModel.h"

namespace tandemere::client {

/// Paints a piece of the room in a colour, and its meshes of the colour id "Custom" also in a darker shade of it.
inline void ColourRoomModel(TDModel& model, const Color& colour) {
  constexpr char kColorIdCustom1[] = "Skin";
  constexpr char kColorIdCustom2[] = "Custom";
  constexpr float kDarkness = 0.7f;

  const Color darker{kDarkness * colour.R, kDarkness * colour.G, kDarkness * colour.B, 1};
  TDLiveMeshContext context;
  context.ColorsList = {{kColorIdCustom1, colour}, {kColorIdCustom2, darker}};
  context.Init();
  model.GenerateWithContext(context);
}

}  // namespace tandemere::client
