/*
 * Makes up display names and hands them to a ClientSystem. A first name and a surname are drawn
 * from the fixed tables, joined with a space, strewn with emoji and then set for an account. No
 * state is kept between calls, so each call draws a new name.
 */
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"

#include <array>

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "platform/core/Text.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client::ClientSystemExtensions {
namespace {

// The last is a broken chain: two emoji and the joiner between them.
constexpr std::array kEmojis{"",     "😀", "😍", "🤪", "🫠", "🫥", "🫶",
                             "🫃", "✨", "🌟", "🪇", "🪿", "🪯", "🔗\u200D💥"};

constexpr std::array kFirstNames{"ÄWERTY", "ĄŽERTY", "AZERTY", "小明", "さくら",
                                 "지우",   "ليلى",   "มะลิ",    "Даша", "A亦あ지يД"};

// Length matters here: the longest pair makes 6 + 1 + 12 = 19 code points, so at most 18
// insertions of up to 5 UTF-16 units each give 109, within the 128 of
// PlayerDataParams::kDisplayNameMaxLength.
constexpr std::array kSurnames{
    "ABARA",        "ÅKESSON",    "ALMEIDA",    "BAKKER",   "BJØRNSTAD", "BRANDÃO",   "ÇELIK",      "CHANDRA",
    "DA COSTA",     "DE LA VEGA", "DIALLO",     "DVOŘÁK",   "EKWUEME",   "FALK",      "FITZGERALD", "GARCÍA",
    "GÜNEŞ",        "HADDAD",     "HÄMÄLÄINEN", "IBÁÑEZ",   "ISHIKAWA",  "JANKOVIĆ",  "JÓNSDÓTTIR", "KAPLAN",
    "KOVÁCS",       "LEFÈVRE",    "LINDQVIST",  "ŁUKASIK",  "MAC GOWAN", "MENSAH",    "MÜLLER",     "NAKAMURA",
    "NGUYỄN",       "NOVÁK",      "Ó BRIAIN",   "OKAFOR",   "ÖZTÜRK",    "PAPADAKIS", "PEÑA",       "QUINLAN",
    "RAHMAN",       "ROSSI",      "SÁNCHEZ",    "SØRENSEN", "ȘTEFAN",    "TANAKA",    "TE RANGI",   "UMAROV",
    "VAN DER BERG", "WÓJCIK",     "XU",         "YILMAZ",   "ZHANG",     "ŽUKAUSKAS"};

size_t RandomIndex(size_t size) { return RandomRange(0, static_cast<int>(size)); }

template <size_t N>
const char* Pick(const std::array<const char*, N>& texts) {
  return texts[RandomIndex(N)];
}

}  // namespace

std::string RandomDisplayName() { return Format("{0} {1}", Pick(kFirstNames), Pick(kSurnames)); }

std::string EmojiFill(std::string_view text) {
  // Working in code points keeps an insertion from cutting a UTF-8 sequence in two.
  std::u32string code_points = ToUtf32(text);
  // The count is drawn once, from the original length: five code points get 0 to 4 insertions,
  // however much the text grows.
  for (size_t count = RandomIndex(code_points.size()); count > 0; --count) {
    // The position is drawn from the grown text, so a later emoji can land inside an earlier
    // chain. It is below the size, so the last code point stays last.
    code_points.insert(RandomIndex(code_points.size()), ToUtf32(Pick(kEmojis)));
  }
  return ToUtf8(code_points);
}

std::string RandomDisplayNameWithEmojis() { return EmojiFill(RandomDisplayName()); }

bool TrySetRandomDisplayName(ClientSystem& client, std::string_view account_id) {
  return client.TrySetDisplayName(account_id, RandomDisplayNameWithEmojis());
}

bool TrySetRandomDisplayName(ClientSystem& client) { return TrySetRandomDisplayName(client, client.AccountID()); }

}  // namespace tandemere::client::ClientSystemExtensions
