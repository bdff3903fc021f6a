/*
 * Derives a colour from the account id alone, so equal ids get equal colours as long as the list
 * is the same.
 */
#include "client/Avatars/TD2/Client/AccountIDColorPicker.h"

#include "platform/core/Text.h"

namespace tandemere::client {
namespace {

constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";

char GetFirstValidChar(std::string_view account_id) {
  const std::string lower = ToLowerAscii(account_id);
  const size_t position = lower.find_first_of(kChars);
  // An id without a letter or digit counts as "a". The result is thus always in kChars, and the
  // lookup in GetColor can't miss.
  return position == std::string::npos ? kChars.front() : lower[position];
}

}  // namespace

Color AccountIDColorPicker::GetColor(std::string_view account_id) const {
  // "_Q7" gives "q", which is at index 16; with six colours, 16 % 6 = 4 picks the fifth.
  return colors_[kChars.find(GetFirstValidChar(account_id)) % colors_.size()];
}

void AccountIDColorPicker::OnLoaded(const Node& json) {
  // An empty list would make GetColor divide by zero.
  if (colors_.empty()) json.Fail("there must be at least one colour");
}

}  // namespace tandemere::client
