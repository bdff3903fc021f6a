#pragma once

#include <optional>
#include <string>

namespace tandemere::realtime {

/// The entry of the post data that holds the token.
inline constexpr char kTokenEntry[] = "kestryJwt";

/// Checks that a JSON Web Token is signed with `key` (see `AuthenticationKeys`), has an expiry that lies ahead, and has
/// the user as its subject. Answers what is wrong, in words that quote nothing from the token; none when it is good.
std::optional<std::string> FindTokenFault(const std::string& token, const std::string& key, const std::string& user_id);

}  // namespace tandemere::realtime
