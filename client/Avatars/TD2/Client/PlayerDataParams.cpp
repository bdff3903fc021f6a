/*
 * Checks a player's record field by field, logging the reason for each refusal. Texts must be
 * non-empty and within a length limit, while the avatar and overlay records must differ from a
 * default-constructed one. The static checks can also be used singly, before a whole record
 * exists.
 */
#include "client/Avatars/TD2/Client/PlayerDataParams.h"

#include "client/Shell/Logging/Log.h"
#include "platform/core/Text.h"

namespace tandemere::client {
namespace {

bool ValidateStringParam(std::string_view value, size_t max_length) {
  if (value.empty()) {
    TD_LOG_ERROR("value == IsNullOrEmpty");
    return false;
  }
  // Counts UTF-16 units, not bytes: one emoji outside the basic plane counts as 2, though it takes
  // 4 bytes in UTF-8. A text of exactly the maximum length passes.
  if (core::Utf16Length(value) > max_length) {
    TD_LOG_ERROR("value > maxLength");
    return false;
  }
  return true;
}

// Record needs a default constructor and a comparison. A record set on purpose to the default
// values is refused like an unset one.
template <class Record>
bool ValidateStructParam(const Record& value) {
  if (value != Record()) return true;
  TD_LOG_ERROR("value == default");
  return false;
}

}  // namespace

bool PlayerDataParams::Validate() const {
  // Every check runs, so that every fault is logged.
  bool valid = ValidateAccountID(AccountID);
  valid &= ValidateDisplayName(DisplayName);
  valid &= ValidateAvatarState(AvatarState);
  valid &= ValidateOverlayState(OverlayState);
  return valid;
}

bool PlayerDataParams::ValidateAccountID(std::string_view account_id) {
  return ValidateStringParam(account_id, kAccountIDMaxLength);
}

bool PlayerDataParams::ValidateDisplayName(std::string_view display_name) {
  return ValidateStringParam(display_name, kDisplayNameMaxLength);
}

bool PlayerDataParams::ValidateAvatarState(const sim::AvatarState& state) { return ValidateStructParam(state); }

bool PlayerDataParams::ValidateOverlayState(const sim::OverlayState& state) { return ValidateStructParam(state); }

}  // namespace tandemere::client
