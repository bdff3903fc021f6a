#pragma once

#include <string>
#include <string_view>

namespace tandemere::client {

class ClientSystem;

/// Made-up names for runs without a host. They try the text renderer with many scripts, marks and emoji.
namespace ClientSystemExtensions {

std::string RandomDisplayName();
/// Inserts emoji between the text's code points: fewer than it has.
std::string EmojiFill(std::string_view text);
std::string RandomDisplayNameWithEmojis();

bool TrySetRandomDisplayName(ClientSystem& client, std::string_view account_id);
bool TrySetRandomDisplayName(ClientSystem& client);

}  // namespace ClientSystemExtensions
}  // namespace tandemere::client
