/*
 * Builds signed tokens with libsodium for tests of custom authentication. `MakeToken` writes the
 * JSON, `SignToken` encodes and signs it, and `UseToken` hands the result to a client.
 */
#include "tests/sessions/TestTokens.h"

#include <fmt/core.h>
#include <sodium.h>

namespace tandemere::testing_support {
namespace {

const uint8_t* BytesOf(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::string Base64(std::string_view text) {
  constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string encoded(sodium_base64_encoded_len(text.size(), kVariant), '\0');
  // The buffer has room for a closing NUL, and building the result from the returned C string
  // drops it: a 32-byte signature needs 44 bytes and yields 43 characters.
  return sodium_bin2base64(encoded.data(), encoded.size(), BytesOf(text), text.size(), kVariant);
}

}  // namespace

std::string SignToken(std::string_view header, std::string_view claims, std::string_view secret) {
  const std::string signed_part = Base64(header) + "." + Base64(claims);
  std::string signature(crypto_auth_hmacsha256_BYTES, '\0');
  crypto_auth_hmacsha256_state state;
  // The multi-part calls take a secret of any length, while libsodium's one-shot function expects
  // a key of fixed size.
  crypto_auth_hmacsha256_init(&state, BytesOf(secret), secret.size());
  crypto_auth_hmacsha256_update(&state, BytesOf(signed_part), signed_part.size());
  crypto_auth_hmacsha256_final(&state, reinterpret_cast<uint8_t*>(signature.data()));
  return signed_part + "." + Base64(signature);
}

std::string MakeToken(std::string_view user_id, std::string_view secret, std::chrono::seconds lifetime) {
  // A negative lifetime gives a token that has already expired. The user id goes into the JSON
  // unescaped, so it must hold no quotes or backslashes.
  const auto expiry = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + lifetime);
  return SignToken(R"({"alg":"HS256","typ":"JWT"})", fmt::format(R"({{"sub":"{}","exp":{}}})", user_id, expiry),
                   secret);
}

void UseToken(realtime::RealtimeClient& client, std::string token) {
  client.AuthValues.Type = realtime::AuthenticationType::Custom;
  client.AuthValues.PostData = {{"kestryJwt", std::move(token)}};
}

}  // namespace tandemere::testing_support
