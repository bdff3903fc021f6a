#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::testing_support {

/// A JSON Web Token with these two JSON texts, signed with HMAC-SHA-256 whatever the header says.
std::string SignToken(std::string_view header, std::string_view claims, std::string_view secret);

/// A well-formed HS256 token for a user.
std::string MakeToken(std::string_view user_id, std::string_view secret,
                      std::chrono::seconds lifetime = std::chrono::hours(1));

/// Makes the client use custom authentication with this token.
void UseToken(realtime::RealtimeClient& client, std::string token);

}  // namespace tandemere::testing_support
