/*
 * Converts the club update between its model and its FlatBuffers table.
 */
#include "client/Space/ClubCache/FlatBuffers/SpaceMetadataMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

// Must cover the same fields and slots as ToFlatBuffer; a field added to just one of them would be
// lost on the way in or out.
void FBUpdateSpace::FromFlatBuffer(const TableView& table) {
  using Wire = wire::update_space_metadata::Request;
  table.Read(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Read(Wire::VT_EMOJI_LOGO, EmojiLogo);
  table.Read(Wire::VT_EMOJI_LOGO_BACKGROUND_COLOR, EmojiLogoBackgroundColor);
}

void FBUpdateSpace::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::update_space_metadata::Request;
  table.Write(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Write(Wire::VT_EMOJI_LOGO, EmojiLogo);
  table.Write(Wire::VT_EMOJI_LOGO_BACKGROUND_COLOR, EmojiLogoBackgroundColor);
}

}  // namespace tandemere::client
